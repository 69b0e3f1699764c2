#pragma once
// One episode of the campaign as data: the steps (dispatch calls, resizes,
// repaints, event pumps, input) drawn from a seed before anything runs, so an
// episode can be replayed, or replayed with steps left out, exactly.
#include "platform/com/DispatchTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dispatchfuzz {

class FuzzRandom;

// One argument. Values that depend on the run (entity identifiers the control
// returned) are named by their place in the run's pool, not by value.
struct FuzzValue {
    enum Kind : uint8_t {
        Empty,
        Null,
        I1,
        UI1,
        I2,
        UI2,
        I4,
        UI4,
        I8,
        Int,
        R4,
        R8,
        Cy,
        Date,
        Bool,
        Bstr,
        NullBstr,
        Error,
        Decimal,
        NullDispatch,
        NullUnknown,
        BadType,   // a type code no variant may carry (in `whole`), zero payload
        Array,     // `items`, from `lowerBound`; `elementType` VT_VARIANT or a scalar type; `dims` 1 or 2
        NullArray, // VT_ARRAY | VT_VARIANT without an array
        RefI2,
        RefI4,
        RefR8,
        RefR4,
        RefVariant, // by reference; the target starts as `whole`/`real`/items[0]
        NullRef,    // VT_BYREF | VT_R8 with a null pointer
        EntityRef,  // entry `whole` (modulo) of the identifiers the control returned; I4 0 when none
        MissingId,  // I4 `whole`, an identifier no entity can have
    };
    Kind kind = Empty;
    int64_t whole = 0;
    double real = 0.0;
    std::u16string text;
    std::vector<FuzzValue> items;
    int32_t lowerBound = 0;
    uint16_t elementType = 0;
    int dims = 1;
};

struct FuzzStep {
    enum Kind : uint8_t {
        Call,    // dispid, flags, args (in parameter order), named: pass one named argument
        Resize,  // the host frame and the control's window to width x height
        Repaint, // a synchronous paint of the control's windows
        Pump,    // the host's event loop for `ms` milliseconds (timers fire)
        Input,   // a mouse or key event on the view: `input`, at (x, y) in the view, `delta`
    };
    enum InputKind : uint8_t { Move, LeftClick, RightClick, DoubleClick, Wheel, KeyPress };
    Kind kind = Call;
    int32_t dispid = 0;
    uint16_t flags = 1;
    bool named = false;
    std::vector<FuzzValue> args;
    int width = 0, height = 0;
    int ms = 0;
    InputKind input = Move;
    int x = 0, y = 0, delta = 0;
};

// What the plan may call: every row of the contract, and whether the control
// has built it.
struct FuzzMethod {
    int32_t dispid;
    std::string name;
    std::vector<vsys::ParamKind> params;
    std::vector<std::string> paramNames;
    vsys::ResultKind result;
    bool implemented;
};

struct PlanOptions {
    int steps = 500;
    // Share of steps that resize the control (the rest of the non-call steps
    // scale with it).
    double resizeShare = 0.03;
    // Largest side a resize may ask for.
    int maxSide = 40000;
    // Methods left out of the plan, by name (to look past a failure already known).
    std::vector<std::string> exclude;
};

std::vector<FuzzStep> makePlan(const std::vector<FuzzMethod>& methods, const PlanOptions& options, FuzzRandom& rng);

// Whether an I4 parameter names an entity (by its type-library name).
bool isEntityParameter(const FuzzMethod& m, size_t index);

// One line each, for reports: "SetGridValue(R8 0.01, R8 0.01, R8 1000, ...)".
std::string describeValue(const FuzzValue& v);
std::string describeStep(const FuzzStep& s, const std::vector<FuzzMethod>& methods);
// The same step as a test-host script line, or empty when the script cannot
// say it (raw identifiers, odd variant types, non-finite numbers).
std::string testHostLine(const FuzzStep& s, const std::vector<FuzzMethod>& methods, int& refCounter);

} // namespace dispatchfuzz
