// The layer and deletion methods as a host reaches them: the built module made
// by class identifier, called by dispatch identifier with real variants.
#include "tests/support/HostedControl.h"

#include "control/contract/DispatchIds.h"

#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>

using namespace vsys;
namespace dispid = velum::dispid;

namespace {

// One call and the result it must give.
struct Step {
    const char* what;
    int32_t id;
    // Written in the order of the method's parameters; run() turns them round for the call.
    std::vector<Variant> args;
    Variant expected; // VT_EMPTY: no result
};

Variant s(const char* text) { return Variant::str(text); }
Variant yes() { return Variant::boolean(true); }
Variant no() { return Variant::boolean(false); }

// Arguments of method 2, in its order: the width comes between the colour and the line type.
std::vector<Variant> layerArgs(const char* name, int16_t color, double width, int16_t type, bool current)
{
    return {s(name), Variant::i2(color), Variant::r8(width), Variant::i2(type), Variant::boolean(current)};
}

struct HostedLayers : testsupport::HostedControl {
    // Tests give the control its window themselves, some never.
    HostedLayers()
    {
        width = 0;
        height = 0;
    }
    void activate() { HostedControl::activate(400, 300); }

    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            Variant result;
            ASSERT_EQ(testsupport::invokeMethod(*control, step.id, step.args, &result), S_OK);
            const Variant& want = step.expected;
            if (want.isEmpty())
                continue;
            ASSERT_EQ(result.vt(), want.vt());
            switch (want.vt()) {
            case VT_BOOL: EXPECT_EQ(result.asBool(), want.asBool()); break;
            case VT_I2: EXPECT_EQ(result.asI2(), want.asI2()); break;
            case VT_R8: EXPECT_DOUBLE_EQ(result.asR8(), want.asR8()); break;
            case VT_BSTR: EXPECT_EQ(result.asBstr().toUtf8(), want.asBstr().toUtf8()); break;
            default: ADD_FAILURE() << "unexpected result type " << want.vt();
            }
        }
    }
};

// NaN makes every ordered comparison false, so a test such as width <= 0 would not catch it.
// Infinity passes that test as well, which is why both are tried.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(HostedLayers, LayerTableThroughEveryMethod)
{
    activate();
    run({
        {"one layer at start", dispid::GetLayerSize, {}, Variant::i2(1)},
        {"its name", dispid::GetLayerName, {Variant::i2(1)}, s("0")},
        {"index 0", dispid::GetLayerName, {Variant::i2(0)}, s("")},
        {"index past the end", dispid::GetLayerName, {Variant::i2(2)}, s("")},
        {"negative index", dispid::GetLayerName, {Variant::i2(-1)}, s("")},
        {"current layer", dispid::GetCurLayerName, {}, s("0")},
        {"layer 0 colour", dispid::GetLayerColor, {s("0")}, Variant::i2(260)},
        {"layer 0 width", dispid::GetLayerLineWidth, {s("0")}, Variant::r8(0.1)},

        {"added, not current: FALSE", dispid::AddLayer, layerArgs("test", 50, 0.5, 1, false), no()},
        {"now two", dispid::GetLayerSize, {}, Variant::i2(2)},
        {"current unchanged", dispid::GetCurLayerName, {}, s("0")},
        {"colour stored", dispid::GetLayerColor, {s("test")}, Variant::i2(50)},
        {"line type stored", dispid::GetLayerLineType, {s("test")}, Variant::i2(1)},
        {"width stored", dispid::GetLayerLineWidth, {s("test")}, Variant::r8(0.5)},
        {"shown", dispid::GetLayerOn, {s("test")}, yes()},
        {"same name again", dispid::AddLayer, layerArgs("test", 60, 0.7, 2, true), no()},
        {"nothing added", dispid::GetLayerSize, {}, Variant::i2(2)},
        {"first settings kept", dispid::GetLayerColor, {s("test")}, Variant::i2(50)},

        {"names compare with case", dispid::SetCurLayer, {s("Test")}, no()},
        {"exact name", dispid::SetCurLayer, {s("test")}, yes()},
        {"is current", dispid::GetCurLayerName, {}, s("test")},
        {"a case variant can coexist, made current", dispid::AddLayer, layerArgs("TEST", 22, 1.0, 0, true), yes()},
        {"three layers", dispid::GetLayerSize, {}, Variant::i2(3)},
        {"current is the variant", dispid::GetCurLayerName, {}, s("TEST")},

        {"unknown colour refused", dispid::AddLayer, layerArgs("bad", 517, 1.0, 0, true), no()},
        {"negative colour refused", dispid::AddLayer, layerArgs("bad", -1, 1.0, 0, true), no()},
        {"zero width refused", dispid::AddLayer, layerArgs("bad", 10, 0.0, 0, true), no()},
        {"NaN width refused", dispid::AddLayer, layerArgs("bad", 10, kNaN, 0, true), no()},
        {"line type 5 refused", dispid::AddLayer, layerArgs("bad", 10, 1.0, 5, true), no()},
        {"nothing was added", dispid::GetLayerSize, {}, Variant::i2(3)},
        {"no such layer", dispid::GetLayerColor, {s("bad")}, Variant::i2(-1)},
        {"current unchanged by refusals", dispid::GetCurLayerName, {}, s("TEST")},

        {"set colour", dispid::SetLayerColor, {s("test"), Variant::i2(412)}, yes()},
        {"colour read back", dispid::GetLayerColor, {s("test")}, Variant::i2(412)},
        {"colour 600 refused", dispid::SetLayerColor, {s("test"), Variant::i2(600)}, no()},
        {"colour kept", dispid::GetLayerColor, {s("test")}, Variant::i2(412)},
        {"colour of a missing layer", dispid::SetLayerColor, {s("nope"), Variant::i2(1)}, no()},
        {"set line type 4", dispid::SetLayerLineType, {s("test"), Variant::i2(4)}, yes()},
        {"line type 5 refused", dispid::SetLayerLineType, {s("test"), Variant::i2(5)}, no()},
        {"line type -1 refused", dispid::SetLayerLineType, {s("test"), Variant::i2(-1)}, no()},
        {"line type kept", dispid::GetLayerLineType, {s("test")}, Variant::i2(4)},
        {"set width", dispid::SetLayerLineWidth, {s("test"), Variant::r8(2.5)}, yes()},
        {"width 0 refused", dispid::SetLayerLineWidth, {s("test"), Variant::r8(0.0)}, no()},
        {"negative width refused", dispid::SetLayerLineWidth, {s("test"), Variant::r8(-3.0)}, no()},
        {"infinite width refused", dispid::SetLayerLineWidth, {s("test"), Variant::r8(kInf)}, no()},
        {"width kept", dispid::GetLayerLineWidth, {s("test")}, Variant::r8(2.5)},
        {"variant untouched", dispid::GetLayerColor, {s("TEST")}, Variant::i2(22)},

        {"missing colour", dispid::GetLayerColor, {s("x")}, Variant::i2(-1)},
        {"missing line type", dispid::GetLayerLineType, {s("x")}, Variant::i2(-1)},
        {"missing width", dispid::GetLayerLineWidth, {s("x")}, Variant::r8(-1.0)},
        {"missing is off", dispid::GetLayerOn, {s("x")}, no()},
        {"switch off", dispid::SetLayerOn, {s("test"), no()}, Variant()},
        {"off", dispid::GetLayerOn, {s("test")}, no()},
        {"the case variant stays on", dispid::GetLayerOn, {s("TEST")}, yes()},
        {"switch on", dispid::SetLayerOn, {s("test"), yes()}, Variant()},
        {"on", dispid::GetLayerOn, {s("test")}, yes()},

        {"layer 0 cannot go", dispid::DeleteLayer, {s("0")}, no()},
        {"a name no layer has", dispid::DeleteLayer, {s("nope")}, yes()},
        {"the exact case variant goes", dispid::DeleteLayer, {s("TEST")}, yes()},
        {"two left", dispid::GetLayerSize, {}, Variant::i2(2)},
        {"the other variant stayed", dispid::GetLayerName, {Variant::i2(2)}, s("test")},
        {"the deleted current layer is replaced by 0", dispid::GetCurLayerName, {}, s("0")},
        {"an entity that does not exist", dispid::SetEntLayer, {Variant::i4(12345), s("test")}, no()},
        {"without an exact match any case matches", dispid::DeleteLayer, {s("Test")}, yes()},
        {"one left", dispid::GetLayerSize, {}, Variant::i2(1)},

        {"delete the selection", dispid::ToDeleteSelect, {}, Variant()},
        {"delete everything", dispid::DeleteAll, {}, Variant()},
        {"layers stay", dispid::GetLayerSize, {}, Variant::i2(1)},
    });
}

TEST_F(HostedLayers, WithoutAViewWindowEveryMethodGivesItsFailureValue)
{
    // Created but never placed in a window: there is no view.
    run({
        {"SetLayerOn", dispid::SetLayerOn, {s("0"), yes()}, Variant()},
        {"AddLayer", dispid::AddLayer, layerArgs("a", 1, 1.0, 0, true), no()},
        {"SetCurLayer", dispid::SetCurLayer, {s("0")}, no()},
        {"DeleteLayer", dispid::DeleteLayer, {s("a")}, no()},
        {"SetEntLayer", dispid::SetEntLayer, {Variant::i4(1), s("0")}, no()},
        {"SetLayerColor", dispid::SetLayerColor, {s("0"), Variant::i2(1)}, no()},
        {"SetLayerLineType", dispid::SetLayerLineType, {s("0"), Variant::i2(1)}, no()},
        {"SetLayerLineWidth", dispid::SetLayerLineWidth, {s("0"), Variant::r8(1.0)}, no()},
        {"GetLayerColor", dispid::GetLayerColor, {s("0")}, Variant::i2(-1)},
        {"GetLayerLineType", dispid::GetLayerLineType, {s("0")}, Variant::i2(-1)},
        {"GetLayerLineWidth", dispid::GetLayerLineWidth, {s("0")}, Variant::r8(-1.0)},
        {"GetLayerOn", dispid::GetLayerOn, {s("0")}, no()},
        {"GetLayerSize", dispid::GetLayerSize, {}, Variant::i2(0)},
        {"GetLayerName", dispid::GetLayerName, {Variant::i2(1)}, s("")},
        {"GetCurLayerName", dispid::GetCurLayerName, {}, s("")},
        {"ToDeleteSelect", dispid::ToDeleteSelect, {}, Variant()},
        {"DeleteAll", dispid::DeleteAll, {}, Variant()},
    });
}
