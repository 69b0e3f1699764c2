// The layer and deletion methods as a host reaches them: the built module made
// by class identifier, called by dispatch identifier with real variants.
#include "tests/support/HostedControl.h"

#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>

using namespace vsys;

namespace {

// One call and the result it must give.
struct Step {
    const char* what;
    int32_t id;
    std::vector<Variant> args;
    Variant expected; // VT_EMPTY: no result
};

Variant s(const char* text) { return Variant::str(text); }
Variant yes() { return Variant::boolean(true); }
Variant no() { return Variant::boolean(false); }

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

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(HostedLayers, LayerTableThroughEveryMethod)
{
    activate();
    run({
        {"one layer at start", 146, {}, Variant::i2(1)},
        {"its name", 147, {Variant::i2(1)}, s("0")},
        {"index 0", 147, {Variant::i2(0)}, s("")},
        {"index past the end", 147, {Variant::i2(2)}, s("")},
        {"negative index", 147, {Variant::i2(-1)}, s("")},
        {"current layer", 164, {}, s("0")},
        {"layer 0 colour", 142, {s("0")}, Variant::i2(260)},
        {"layer 0 width", 144, {s("0")}, Variant::r8(0.1)},

        {"added, not current: FALSE", 2, layerArgs("test", 50, 0.5, 1, false), no()},
        {"now two", 146, {}, Variant::i2(2)},
        {"current unchanged", 164, {}, s("0")},
        {"colour stored", 142, {s("test")}, Variant::i2(50)},
        {"line type stored", 143, {s("test")}, Variant::i2(1)},
        {"width stored", 144, {s("test")}, Variant::r8(0.5)},
        {"shown", 145, {s("test")}, yes()},
        {"same name again", 2, layerArgs("test", 60, 0.7, 2, true), no()},
        {"nothing added", 146, {}, Variant::i2(2)},
        {"first settings kept", 142, {s("test")}, Variant::i2(50)},

        {"names compare with case", 83, {s("Test")}, no()},
        {"exact name", 83, {s("test")}, yes()},
        {"is current", 164, {}, s("test")},
        {"a case variant can coexist, made current", 2, layerArgs("TEST", 22, 1.0, 0, true), yes()},
        {"three layers", 146, {}, Variant::i2(3)},
        {"current is the variant", 164, {}, s("TEST")},

        {"unknown colour refused", 2, layerArgs("bad", 517, 1.0, 0, true), no()},
        {"negative colour refused", 2, layerArgs("bad", -1, 1.0, 0, true), no()},
        {"zero width refused", 2, layerArgs("bad", 10, 0.0, 0, true), no()},
        {"NaN width refused", 2, layerArgs("bad", 10, kNaN, 0, true), no()},
        {"line type 5 refused", 2, layerArgs("bad", 10, 1.0, 5, true), no()},
        {"nothing was added", 146, {}, Variant::i2(3)},
        {"no such layer", 142, {s("bad")}, Variant::i2(-1)},
        {"current unchanged by refusals", 164, {}, s("TEST")},

        {"set colour", 139, {s("test"), Variant::i2(412)}, yes()},
        {"colour read back", 142, {s("test")}, Variant::i2(412)},
        {"colour 600 refused", 139, {s("test"), Variant::i2(600)}, no()},
        {"colour kept", 142, {s("test")}, Variant::i2(412)},
        {"colour of a missing layer", 139, {s("nope"), Variant::i2(1)}, no()},
        {"set line type 4", 140, {s("test"), Variant::i2(4)}, yes()},
        {"line type 5 refused", 140, {s("test"), Variant::i2(5)}, no()},
        {"line type -1 refused", 140, {s("test"), Variant::i2(-1)}, no()},
        {"line type kept", 143, {s("test")}, Variant::i2(4)},
        {"set width", 141, {s("test"), Variant::r8(2.5)}, yes()},
        {"width 0 refused", 141, {s("test"), Variant::r8(0.0)}, no()},
        {"negative width refused", 141, {s("test"), Variant::r8(-3.0)}, no()},
        {"infinite width refused", 141, {s("test"), Variant::r8(kInf)}, no()},
        {"width kept", 144, {s("test")}, Variant::r8(2.5)},
        {"variant untouched", 142, {s("TEST")}, Variant::i2(22)},

        {"missing colour", 142, {s("x")}, Variant::i2(-1)},
        {"missing line type", 143, {s("x")}, Variant::i2(-1)},
        {"missing width", 144, {s("x")}, Variant::r8(-1.0)},
        {"missing is off", 145, {s("x")}, no()},
        {"switch off", 1, {s("test"), no()}, Variant()},
        {"off", 145, {s("test")}, no()},
        {"the case variant stays on", 145, {s("TEST")}, yes()},
        {"switch on", 1, {s("test"), yes()}, Variant()},
        {"on", 145, {s("test")}, yes()},

        {"layer 0 cannot go", 84, {s("0")}, no()},
        {"a name no layer has", 84, {s("nope")}, yes()},
        {"the exact case variant goes", 84, {s("TEST")}, yes()},
        {"two left", 146, {}, Variant::i2(2)},
        {"the other variant stayed", 147, {Variant::i2(2)}, s("test")},
        {"the deleted current layer is replaced by 0", 164, {}, s("0")},
        {"an entity that does not exist", 85, {Variant::i4(12345), s("test")}, no()},
        {"without an exact match any case matches", 84, {s("Test")}, yes()},
        {"one left", 146, {}, Variant::i2(1)},

        {"delete the selection", 102, {}, Variant()},
        {"delete everything", 40, {}, Variant()},
        {"layers stay", 146, {}, Variant::i2(1)},
    });
}

TEST_F(HostedLayers, WithoutAViewWindowEveryMethodGivesItsFailureValue)
{
    // Created but never placed in a window: there is no view.
    run({
        {"SetLayerOn", 1, {s("0"), yes()}, Variant()},
        {"AddLayer", 2, layerArgs("a", 1, 1.0, 0, true), no()},
        {"SetCurLayer", 83, {s("0")}, no()},
        {"DeleteLayer", 84, {s("a")}, no()},
        {"SetEntLayer", 85, {Variant::i4(1), s("0")}, no()},
        {"SetLayerColor", 139, {s("0"), Variant::i2(1)}, no()},
        {"SetLayerLineType", 140, {s("0"), Variant::i2(1)}, no()},
        {"SetLayerLineWidth", 141, {s("0"), Variant::r8(1.0)}, no()},
        {"GetLayerColor", 142, {s("0")}, Variant::i2(-1)},
        {"GetLayerLineType", 143, {s("0")}, Variant::i2(-1)},
        {"GetLayerLineWidth", 144, {s("0")}, Variant::r8(-1.0)},
        {"GetLayerOn", 145, {s("0")}, no()},
        {"GetLayerSize", 146, {}, Variant::i2(0)},
        {"GetLayerName", 147, {Variant::i2(1)}, s("")},
        {"GetCurLayerName", 164, {}, s("")},
        {"ToDeleteSelect", 102, {}, Variant()},
        {"DeleteAll", 40, {}, Variant()},
    });
}
