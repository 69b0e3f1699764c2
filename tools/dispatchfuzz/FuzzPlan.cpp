/*
 * Draws a list of steps from a random generator and turns finished steps into text for reports and
 * test-host scripts. makePlan rolls the kind of each step; for a method call it goes through
 * callStep, which takes each argument from wellTyped or anyValue, and those build on the
 * edge-value pickers above them. The state they share is the generator: each draw moves it on, so
 * adding, dropping or reordering a draw changes everything later in the plan for the same seed.
 * describeStep and testHostLine draw nothing; they read a step together with the method table.
 */
#include "FuzzPlan.h"

#include "FuzzRandom.h"

#include "platform/automation/VarType.h"
#include "platform/runtime/CNumbers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

using namespace vsys;

namespace dispatchfuzz {
namespace {

using V = FuzzValue;

// Each entry must fit a signed 16-bit integer, because the pickers store it in an I2 value. Both
// limits and their neighbours are listed.
const std::vector<int64_t>& i2Edges()
{
    static const std::vector<int64_t> v = {0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19, 22, 100, 158, 255,
        256, 260, 412, 508, 516, 517, 999, 1000, 9999, 32767, -32768, 32766, -32767, -2, -10};
    return v;
}

// Besides the 32-bit limits, the list holds pairs on either side of the 16-bit ones, such as 32767
// and 32768 or 65535 and 65536, where narrowing to 16 bits starts to change the number.
const std::vector<int64_t>& i4Edges()
{
    static const std::vector<int64_t> v = {0, 1, -1, 2, 100, 32767, 32768, -32768, -32769, 65535, 65536, 1000000,
        INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    return v;
}

// The values straddle the limits of narrower types: 3.4e38 still fits a float and 1e39 does not,
// 2147483647 fits an I4 and 2147483648 does not. Zero and NaN appear with both signs, and 5e-324
// is the smallest subnormal.
const std::vector<double>& r8Edges()
{
    static const double inf = std::numeric_limits<double>::infinity();
    static const double nan = std::numeric_limits<double>::quiet_NaN();
    static const std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 3.0, 5.0, 10.0, 90.0, -90.0, 180.0, 360.0,
        720.0, -360.0, 1e-3, 0.01, 0.1, 100.0, 1000.0, 1e6, 1e9, 1e12, -1e12, 1e15, 1e20, 3.4e38, -3.4e38, 1e39, -1e39,
        1e100, 1e300, DBL_MAX, -DBL_MAX, DBL_MIN, 5e-324, -5e-324, 1e-300, 2.2250738585072014e-308, nan, -nan, inf,
        -inf, 32767.0, 32768.0, -32769.0, 2147483647.0, 2147483648.0, -2147483649.0, 9.2e18};
    return v;
}

// About 70% of the draws come from the edge list, 15% from -20..600 and 15% from the whole 16-bit
// range, so the result fits an I2.
int64_t edgeI2(FuzzRandom& r)
{
    if (r.chance(0.7))
        return r.pick(i2Edges());
    return r.chance(0.5) ? r.range(-20, 600) : r.range(SHRT_MIN, SHRT_MAX);
}

int64_t edgeI4(FuzzRandom& r)
{
    if (r.chance(0.6))
        return r.pick(i4Edges());
    return r.chance(0.5) ? r.range(-100, 40000) : r.range(INT_MIN, INT_MAX);
}

// About 55% of the draws come from the edge list, 27% are moderate numbers within 10 or 1000 of
// zero, and the other 18% are powers of ten of either sign.
double edgeR8(FuzzRandom& r)
{
    if (r.chance(0.55))
        return r.pick(r8Edges());
    if (r.chance(0.6))
        return (r.unit() * 2.0 - 1.0) * (r.chance(0.5) ? 10.0 : 1000.0);
    // Any magnitude the type holds.
    const double m = std::pow(10.0, static_cast<double>(r.range(-320, 308)));
    // The smallest exponent, -320, gives a subnormal that is still above zero, and 308 stays below
    // DBL_MAX, so m is finite and positive before its sign is drawn.
    return r.chance(0.5) ? m : -m;
}

std::u16string fromUtf8(const std::string& s)
{
    // The strings below are ASCII or well-formed UTF-8 of the BMP and one
    // astral character: a small decoder is enough.
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        // The lead byte gives the sequence length. The tests must run from the largest bound down,
        // since a byte of 0xF0 or more also passes the 0xE0 and 0xC0 tests.
        if (c >= 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 2;
        }
        // Each continuation byte adds six bits. The size check stops a sequence cut off by the end
        // of the string from reading past it; the step by n below then ends the outer loop.
        for (size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        // Code points past the BMP need a surrogate pair. U+10400 leaves 0x400 after the
        // subtraction; its upper bits give 0xD801 and its lower ten bits 0xDC00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Of 22 equal draws, 12 take a listed name, 4 build a short one, 4 give one special string each,
// and 2 return "0" so that this name turns up often.
std::u16string edgeString(FuzzRandom& r)
{
    static const std::vector<std::string> names = {"0", "", " ", "Layer1", "layer1", "LAYER1", "test", "TEST", "Test",
        "a", "Default", "Ebene \xC3\xA4\xC3\xB6\xC3\xBC", "\xE5\xB1\x82", "\xF0\x9F\x98\x80", "?", "a?b", "??",
        "line\nbreak", "cr\r\nlf", "tab\there", "%s%n%d", "\"quoted\"", "x.vlx", "drawing.vlx", "c:\\velum\\a.dxf",
        "C:\\a.vlx", "out.bmp", "out.gif", "out.xwd", "out.step", "out.igs", "out.stl", "out.wrl", "in.brep",
        "d:/f.igs", "a/b/", "nofile.dxf", "Arial", "Times New Roman", "arial", "Wingdings", "1.5", "-7", "1e39", "nan",
        "True", "0x10"};
    const uint64_t k = r.below(22);
    if (k >= 20)
        return u"0"; // the layer that must stay
    if (k < 12)
        return fromUtf8(r.pick(names));
    if (k < 16) {
        // Short names from a small alphabet, so that names collide and differ in case.
        static const char alphabet[] = "aAbB0?.";
        std::u16string s;
        const int n = static_cast<int>(r.range(1, 3));
        // The array size counts the terminating NUL, so one is taken off to keep the draw within
        // the seven visible characters.
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char16_t>(alphabet[r.below(sizeof alphabet - 1)]));
        return s;
    }
    // The longer form has more characters than a 16-bit length can count.
    if (k == 16)
        return std::u16string(static_cast<size_t>(r.chance(0.7) ? 300 : 70000), u'x');
    // The explicit length keeps the embedded NUL; built from the literal alone, the string would
    // end after "a".
    if (k == 17)
        return std::u16string(u"a\0b", 3);
    if (k == 18)
        return std::u16string(1, static_cast<char16_t>(r.chance(0.5) ? 0xD800 : 0xDFFF)); // lone surrogate
    return u"\uFEFF\u00A0\u2028z";
}

// Integer kinds carry their value in `whole` and floating ones in `real`. Decimal uses both, with
// the scale in `real`.
V scalar(V::Kind kind, int64_t whole = 0, double real = 0.0)
{
    V v;
    v.kind = kind;
    v.whole = whole;
    v.real = real;
    return v;
}

V stringValue(std::u16string s)
{
    V v;
    v.kind = V::Bstr;
    v.text = std::move(s);
    return v;
}

V anyValue(FuzzRandom& r, int depth);

// A number, as a point element or a converted argument may hold it.
V numberValue(FuzzRandom& r)
{
    // Eight kinds get one draw in twelve each, and the remaining four draws give a plain R8, the
    // form a coordinate normally has.
    switch (r.below(12)) {
    case 0: return scalar(V::I2, edgeI2(r));
    case 1: return scalar(V::I4, edgeI4(r));
    case 2: return scalar(V::R4, 0, edgeR8(r));
    case 3: return scalar(V::Bool, r.below(2));
    case 4: return stringValue(r.chance(0.5) ? edgeString(r) : fromUtf8(cfmt("%.17g", edgeR8(r))));
    case 5: return scalar(V::Cy, r.chance(0.5) ? r.range(-100000, 100000) : static_cast<int64_t>(r.next()));
    case 6: return scalar(V::UI1, r.range(0, 255));
    // The shift clears the top bit, so the mantissa is never negative. Scales of 29 and 30 lie
    // past 28, the largest a DECIMAL allows.
    case 7: return scalar(V::Decimal, static_cast<int64_t>(r.next() >> 1), static_cast<double>(r.range(0, 30)));
    default: return scalar(V::R8, 0, edgeR8(r));
    }
}

// A point argument: mostly arrays of three numbers, with every form a host
// might pass around it.
V pointValue(FuzzRandom& r)
{
    V v;
    v.kind = V::Array;
    v.elementType = VT_VARIANT;
    v.lowerBound = 0;
    // Forms 0 to 13, 70% of the draws, keep the defaults: a one-dimensional VARIANT array of three
    // items from index 0. Each form from 14 up changes one property or replaces the array
    // altogether.
    const uint64_t form = r.below(20);
    size_t count = 3;
    if (form >= 14) {
        // With three items, a lower bound of INT_MAX - 1 puts the last index past INT_MAX.
        static const int32_t bounds[] = {1, -3, 5, INT_MAX - 1, INT_MIN};
        if (form == 14)
            v.lowerBound = bounds[r.below(5)];
        else if (form == 15)
            count = static_cast<size_t>(r.range(0, 6));
        else if (form == 16)
            v.elementType = r.chance(0.5) ? VT_R8 : (r.chance(0.5) ? VT_I4 : VT_BSTR);
        else if (form == 17)
            v.dims = 2;
        else if (form == 18)
            return r.chance(0.5) ? scalar(V::NullArray) : numberValue(r);
        else {
            // The target is drawn by the same function, so it may be a reference again. No counter
            // limits this; only one draw in twenty takes the branch, so the nesting dies out by
            // itself.
            V ref;
            ref.kind = V::RefVariant;
            ref.items.push_back(pointValue(r));
            return ref;
        }
    }
    // Items of a typed array must be of that scalar kind, since the array has one element type.
    // Only a VARIANT array may mix kinds, and 15% of its items may be anything, including another
    // array.
    for (size_t i = 0; i < count; ++i) {
        if (v.elementType == VT_R8)
            v.items.push_back(scalar(V::R8, 0, edgeR8(r)));
        else if (v.elementType == VT_I4)
            v.items.push_back(scalar(V::I4, edgeI4(r)));
        else if (v.elementType == VT_BSTR)
            v.items.push_back(stringValue(r.chance(0.5) ? fromUtf8(cfmt("%.17g", edgeR8(r))) : edgeString(r)));
        else if (r.chance(0.85))
            v.items.push_back(r.chance(0.7) ? scalar(V::R8, 0, edgeR8(r)) : numberValue(r));
        else
            v.items.push_back(anyValue(r, 1));
    }
    // Two dimensions need an item count that divides evenly by two, so the usual three items are
    // padded to four.
    if (v.dims == 2 && v.items.size() % 2)
        v.items.push_back(scalar(V::R8, 0, 0.0));
    return v;
}

V refTo(V::Kind kind, FuzzRandom& r)
{
    V v;
    v.kind = kind;
    // Starting values the outputs are checked against.
    v.whole = r.chance(0.5) ? 4321 : -7;
    // Both values are exact in float as well as in double, so R4 and R8 targets start from the
    // same number and an output left alone compares equal.
    v.real = r.chance(0.5) ? 7777.25 : -0.125;
    if (kind == V::RefVariant)
        v.items.push_back(numberValue(r));
    return v;
}

// A value of any type at all.
V anyValue(FuzzRandom& r, int depth)
{
    // Twenty kinds get one draw in 26 each; the other six draws fall through to numberValue, which
    // keeps convertible values common.
    switch (r.below(26)) {
    case 0: return scalar(V::Empty);
    case 1: return scalar(V::Null);
    case 2: return scalar(V::I1, r.range(-128, 127));
    case 3: return scalar(V::UI2, r.range(0, 65535));
    case 4: return scalar(V::UI4, static_cast<int64_t>(r.next() & 0xFFFFFFFFu));
    case 5: return scalar(V::I8, static_cast<int64_t>(r.next()));
    case 6: return scalar(V::Int, edgeI4(r));
    case 7: return scalar(V::Date, 0, edgeR8(r));
    case 8: return scalar(V::NullBstr);
    case 9: return scalar(V::Error, static_cast<int32_t>(0x80020004u));
    case 10: return scalar(V::NullDispatch);
    case 11: return scalar(V::NullUnknown);
    case 12: {
        static const uint16_t bad[] = {VT_VOID, VT_HRESULT, VT_PTR, VT_LPSTR, VT_LPWSTR, VT_VECTOR | VT_I2, 0x0FFF,
            VT_BYREF | VT_EMPTY, VT_VARIANT, VT_ARRAY | VT_EMPTY, VT_CARRAY, VT_USERDEFINED};
        return scalar(V::BadType, bad[r.below(sizeof bad / sizeof bad[0])]);
    }
    case 13: return depth > 1 ? scalar(V::Empty) : pointValue(r);
    case 14: return refTo(V::RefI2, r);
    case 15: return refTo(V::RefI4, r);
    case 16: return refTo(V::RefR8, r);
    case 17: return refTo(V::RefR4, r);
    case 18: return scalar(V::NullRef);
    case 19: return stringValue(edgeString(r));
    default: return numberValue(r);
    }
}

V wellTyped(ParamKind kind, bool entity, FuzzRandom& r)
{
    // Drawn before the switch, so it uses up one draw even on the paths that never look at it.
    // Moving it into the cases would shift the plans of existing seeds.
    const bool plain = r.chance(0.85); // the parameter's own variant type
    switch (kind) {
    case ParamKind::I2:
        if (plain)
            return scalar(V::I2, edgeI2(r));
        return r.chance(0.5) ? scalar(V::I4, edgeI2(r)) : numberValue(r);
    case ParamKind::I4:
        // Half of the entity arguments name an identifier from the run's pool and 30% one that
        // cannot exist. The remaining 20% fall through to an ordinary I4, which may match an
        // entity or not.
        if (entity) {
            const uint64_t k = r.below(10);
            if (k < 5)
                return scalar(V::EntityRef, r.range(0, 63));
            if (k < 8) {
                static const int64_t missing[] = {-1, -2, -32768, INT_MIN, 50000000, INT_MAX};
                return scalar(V::MissingId, missing[r.below(6)]);
            }
        }
        if (plain)
            return scalar(V::I4, edgeI4(r));
        return r.chance(0.5) ? scalar(V::I2, edgeI2(r)) : numberValue(r);
    case ParamKind::R8:
        if (plain)
            return scalar(V::R8, 0, edgeR8(r));
        return numberValue(r);
    case ParamKind::Bool:
        if (plain)
            return scalar(V::Bool, r.below(2));
        // Automation's own true is -1, so 1, 2 and 32767 test how other nonzero values convert to
        // a Bool.
        return r.chance(0.6) ? scalar(V::I2, r.pick(std::vector<int64_t>{0, 1, -1, 2, 32767})) : numberValue(r);
    case ParamKind::Bstr:
        if (plain)
            return stringValue(edgeString(r));
        return r.chance(0.3) ? scalar(V::NullBstr) : numberValue(r);
    case ParamKind::Variant: return plain ? pointValue(r) : anyValue(r, 0);
    case ParamKind::RefR8:
        if (r.chance(0.92))
            return refTo(V::RefR8, r);
        return anyValue(r, 0);
    case ParamKind::RefI2:
        if (r.chance(0.92))
            return refTo(V::RefI2, r);
        return anyValue(r, 0);
    }
    return scalar(V::Empty);
}

// Builds one call of `m`: mostly the right number of arguments with fitting types, and now and
// then a wrong count, a foreign type, a named argument or unusual flags. These deviations are
// drawn independently, so one call can have several.
FuzzStep callStep(const FuzzMethod& m, FuzzRandom& r)
{
    FuzzStep s;
    s.kind = FuzzStep::Call;
    s.dispid = m.dispid;
    size_t count = m.params.size();
    if (r.chance(0.07)) {
        // The draw covers 0 to three more than the method takes. It may hit the right count, which
        // is then raised by one: for two parameters the range is 0..5, and a draw of 2 becomes 3.
        const size_t wrong = static_cast<size_t>(r.range(0, static_cast<int64_t>(count) + 3));
        count = wrong == count ? count + 1 : wrong;
    }
    for (size_t i = 0; i < count; ++i) {
        // The index test comes first because surplus arguments have no parameter to look up; they
        // are always drawn from any type.
        if (i < m.params.size() && r.chance(0.85))
            s.args.push_back(wellTyped(m.params[i], isEntityParameter(m, i), r));
        else
            s.args.push_back(anyValue(r, 0));
    }
    if (r.chance(0.01))
        s.named = true;
    if (r.chance(0.02)) {
        // The default of 1 is left out of the list, so this branch always changes the flags.
        static const uint16_t flags[] = {0, 2, 3, 4, 8, 0xFFFF};
        s.flags = flags[r.below(6)];
    }
    return s;
}

// Gives an ordinary window side in 75% of the draws, a tiny or zero one in 20% and a very large
// one in 5%.
int side(FuzzRandom& r, int maxSide)
{
    const uint64_t k = r.below(20);
    if (k < 15)
        return static_cast<int>(r.range(60, 1400));
    if (k < 19) {
        static const int small[] = {0, 1, 2, 19, 20, 96, 97, 115, 116, 117};
        return small[r.below(10)];
    }
    static const int big[] = {2048, 4096, 8192, 8193, 16384, 20000, 32767, 40000};
    // A large side is cut to the limit and not drawn again: 20000 with a limit of 8192 becomes
    // 8192.
    const int v = big[r.below(8)];
    return v > maxSide ? maxSide : v;
}

} // namespace

// The names are compared exactly, case included, so "ID" matches and "id" does not. An index past
// either the types or the names gives false, which lets callers pass any position.
bool isEntityParameter(const FuzzMethod& m, size_t index)
{
    if (index >= m.params.size() || index >= m.paramNames.size() || m.params[index] != ParamKind::I4)
        return false;
    const std::string& n = m.paramNames[index];
    return n == "ID" || n == "ent" || n == "ent1" || n == "ent2" || n == "spine" || n == "profile" || n == "axis";
}

// The result depends only on the method table with its order, the options and the generator's
// state. Reordering the table changes which method a draw picks.
std::vector<FuzzStep> makePlan(const std::vector<FuzzMethod>& methods, const PlanOptions& options, FuzzRandom& r)
{
    // These point into `methods` and are used only during this call; the finished steps carry the
    // dispid instead.
    std::vector<const FuzzMethod*> built, unbuilt;
    for (const FuzzMethod& m : methods)
        if (std::find(options.exclude.begin(), options.exclude.end(), m.name) == options.exclude.end())
            (m.implemented ? built : unbuilt).push_back(&m);

    std::vector<FuzzStep> plan;
    // The step count must be zero or more: a negative one would turn into a huge size here and
    // make reserve throw.
    plan.reserve(static_cast<size_t>(options.steps));
    const double other = options.resizeShare;
    for (int i = 0; i < options.steps; ++i) {
        // The bounds are running totals. With a share of 0.03, rolls below 0.03 resize, below 0.06
        // repaint, below 0.081 pump, below 0.12 send input, and the other 88% are calls. A share
        // of 0.25 or more leaves no room for calls.
        const double roll = r.unit();
        FuzzStep s;
        if (roll < other) {
            s.kind = FuzzStep::Resize;
            s.width = side(r, options.maxSide);
            s.height = side(r, options.maxSide);
        } else if (roll < 2 * other) {
            s.kind = FuzzStep::Repaint;
        } else if (roll < 2.7 * other) {
            s.kind = FuzzStep::Pump;
            // Zero is listed twice, so a third of the pumps do not wait.
            static const int waits[] = {0, 0, 5, 30, 250, 2100};
            s.ms = waits[r.below(6)];
        } else if (roll < 4 * other) {
            s.kind = FuzzStep::Input;
            // The bound must match the number of InputKind enumerators, as the cast checks
            // nothing.
            s.input = static_cast<FuzzStep::InputKind>(r.below(6));
            s.x = static_cast<int>(r.chance(0.9) ? r.range(0, 700) : r.range(-50000, 50000));
            s.y = static_cast<int>(r.chance(0.9) ? r.range(0, 500) : r.range(-50000, 50000));
            s.delta = r.chance(0.5) ? 120 : -120;
        } else {
            const double which = r.unit();
            // Normally 90% of the calls go to built methods, 5% to unbuilt ones and 5% to unknown
            // identifiers. If one list is empty the other takes its share, and if both are empty
            // every call uses an unknown identifier, so below never gets an empty list's size.
            if ((which < 0.90 || unbuilt.empty()) && !built.empty() && which < 0.95) {
                s = callStep(*built[r.below(built.size())], r);
            } else if (which < 0.95 && !unbuilt.empty()) {
                s = callStep(*unbuilt[r.below(unbuilt.size())], r);
            } else {
                // Identifiers the interface does not have.
                static const int32_t unknown[] = {0, 87, 165, 166, 200, -1, -551, -553, -600, 9000, INT_MAX, INT_MIN};
                s.kind = FuzzStep::Call;
                // One in five of these identifiers is any 32-bit number, which can by chance
                // belong to a real method.
                s.dispid = r.chance(0.8) ? unknown[r.below(12)] : static_cast<int32_t>(r.next());
                const int n = static_cast<int>(r.range(0, 4));
                for (int k = 0; k < n; ++k)
                    s.args.push_back(anyValue(r, 0));
            }
        }
        plan.push_back(std::move(s));
    }
    return plan;
}

namespace {

// Infinities and NaN get fixed names, with the sign of a NaN read from its sign bit because
// comparing it with zero tells nothing. Seventeen digits are enough to read the same double back.
std::string number(double d)
{
    if (std::isnan(d))
        return std::signbit(d) ? "-nan" : "nan";
    if (std::isinf(d))
        return d < 0 ? "-inf" : "inf";
    return cfmt("%.17g", d);
}

std::string quote(const std::u16string& s)
{
    std::string out = "\"";
    size_t shown = 0;
    for (char16_t c : s) {
        // The 41st unit ends the output, so a string of 300 units shows its first 40 and then
        // "...(300 chars)". The count is in UTF-16 units, not in visible characters.
        if (++shown > 40) {
            out += cfmt("...(%d chars)", static_cast<int32_t>(s.size()));
            break;
        }
        if (c == '"' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else
            out += cfmt("\\u%04X", static_cast<unsigned>(c));
    }
    return out + "\"";
}

} // namespace

// Signed kinds are narrowed to their own width first, so the text shows the number that type can
// hold. An entity reference shows its pool position, since the identifier is known only during a
// run. Arrays and VARIANT references call this function for what they contain.
std::string describeValue(const FuzzValue& v)
{
    switch (v.kind) {
    case V::Empty: return "EMPTY";
    case V::Null: return "NULL";
    case V::I1: return cfmt("I1 %lld", static_cast<long long>(v.whole));
    case V::UI1: return cfmt("UI1 %lld", static_cast<long long>(v.whole));
    case V::I2: return cfmt("I2 %lld", static_cast<long long>(static_cast<int16_t>(v.whole)));
    case V::UI2: return cfmt("UI2 %lld", static_cast<long long>(v.whole));
    case V::I4: return cfmt("I4 %lld", static_cast<long long>(static_cast<int32_t>(v.whole)));
    case V::UI4: return cfmt("UI4 %lld", static_cast<long long>(v.whole));
    case V::I8: return cfmt("I8 %lld", static_cast<long long>(v.whole));
    case V::Int: return cfmt("INT %lld", static_cast<long long>(static_cast<int32_t>(v.whole)));
    case V::R4: return "R4 " + number(static_cast<float>(v.real));
    case V::R8: return "R8 " + number(v.real);
    case V::Cy: return cfmt("CY %lld", static_cast<long long>(v.whole));
    case V::Date: return "DATE " + number(v.real);
    case V::Bool: return v.whole ? "BOOL -1" : "BOOL 0";
    case V::Bstr: return "BSTR " + quote(v.text);
    case V::NullBstr: return "BSTR(null)";
    case V::Error: return cfmt("ERROR 0x%08X", static_cast<unsigned>(v.whole));
    case V::Decimal:
        return cfmt("DECIMAL %lld scale %d", static_cast<long long>(v.whole), static_cast<int32_t>(v.real));
    case V::NullDispatch: return "DISPATCH(null)";
    case V::NullUnknown: return "UNKNOWN(null)";
    case V::BadType: return cfmt("VT 0x%X", static_cast<unsigned>(v.whole));
    case V::NullArray: return "ARRAY(null)";
    case V::NullRef: return "&R8(null)";
    case V::EntityRef: return cfmt("ENTITY#%lld", static_cast<long long>(v.whole));
    case V::MissingId: return cfmt("I4 %lld (no entity)", static_cast<long long>(v.whole));
    case V::RefI2: return cfmt("&I2 %lld", static_cast<long long>(v.whole));
    case V::RefI4: return cfmt("&I4 %lld", static_cast<long long>(v.whole));
    case V::RefR8: return "&R8 " + number(v.real);
    case V::RefR4: return "&R4 " + number(v.real);
    case V::RefVariant: return "&VARIANT " + (v.items.empty() ? std::string("EMPTY") : describeValue(v.items[0]));
    case V::Array: {
        // Three R8 items from index 0 read "ARRAY<VARIANT>[0: R8 1, R8 2, R8 3]". An element type
        // other than the three tested is shown as BSTR.
        std::string s = cfmt("ARRAY<%s>%s[%d:",
            v.elementType == VT_VARIANT  ? "VARIANT"
                : v.elementType == VT_R8 ? "R8"
                : v.elementType == VT_I4 ? "I4"
                                         : "BSTR",
            v.dims == 2 ? "2D" : "", v.lowerBound);
        for (size_t i = 0; i < v.items.size(); ++i)
            s += (i ? ", " : " ") + describeValue(v.items[i]);
        return s + "]";
    }
    }
    return "?";
}

std::string describeStep(const FuzzStep& s, const std::vector<FuzzMethod>& methods)
{
    switch (s.kind) {
    case FuzzStep::Resize: return cfmt("resize %d x %d", s.width, s.height);
    case FuzzStep::Repaint: return "repaint";
    case FuzzStep::Pump: return cfmt("events %d ms", s.ms);
    case FuzzStep::Input: {
        // Indexed by InputKind, so the order must follow the enumerators.
        static const char* names[] = {"mouse move", "left click", "right click", "double click", "wheel", "key"};
        return cfmt("%s at %d,%d (%d)", names[s.input], s.x, s.y, s.delta);
    }
    case FuzzStep::Call: break;
    }
    std::string name = cfmt("#%d", s.dispid);
    const FuzzMethod* m = nullptr;
    for (const FuzzMethod& f : methods)
        if (f.dispid == s.dispid)
            m = &f;
    if (m)
        name = m->name + (m->implemented ? "" : " (not built)");
    std::string out = name + "(";
    for (size_t i = 0; i < s.args.size(); ++i)
        out += (i ? ", " : "") + describeValue(s.args[i]);
    out += ")";
    // When the count is off, the expected parameter types are added, so the report explains the
    // mismatch without the type library at hand.
    if (m && s.args.size() != m->params.size()) {
        out += " [takes";
        for (ParamKind k : m->params)
            out += std::string(" ") + vsys::paramKindName(k);
        out += "]";
    }
    if (s.named)
        out += " [named argument]";
    if (s.flags != 1)
        out += cfmt(" [flags %u]", static_cast<unsigned>(s.flags));
    return out;
}

namespace {

// Appends one argument in script syntax, or returns false when the script has no way to write it.
// Text already appended stays in `out` after a refusal, so the caller has to drop the whole line.
bool scriptArg(const FuzzValue& v, std::string& out, int& refCounter)
{
    switch (v.kind) {
    case V::Empty: out += ""; return true;
    case V::I2: out += cfmt("%d", static_cast<int32_t>(static_cast<int16_t>(v.whole))); return true;
    case V::I4:
    case V::MissingId: {
        const int32_t x = static_cast<int32_t>(v.whole);
        // The script makes small whole numbers I2; the dispatch layer widens them.
        out += cfmt("%d", x);
        return true;
    }
    case V::R8: {
        if (!std::isfinite(v.real))
            return false;
        std::string t = cfmt("%.17g", v.real);
        // Without a point or an exponent the script would read a whole number: 5 becomes "5.0",
        // while 1e+20 stays as it is.
        if (t.find_first_of(".eE") == std::string::npos)
            t += ".0";
        out += t;
        return true;
    }
    case V::Bool: out += v.whole ? "TRUE" : "FALSE"; return true;
    case V::Bstr: {
        std::string t;
        for (char16_t c : v.text) {
            // One character outside printable ASCII, or a quote, refuses the whole string, because
            // a replacement would make the script pass a different argument.
            if (c < 0x20 || c >= 0x7F || c == '"')
                return false;
            t += static_cast<char>(c);
        }
        out += "\"" + t + "\"";
        return true;
    }
    case V::Array: {
        if (v.elementType != VT_VARIANT || v.dims != 1 || v.lowerBound != 0 || v.items.empty())
            return false;
        out += "(";
        for (size_t i = 0; i < v.items.size(); ++i) {
            if (i)
                out += ", ";
            if (!scriptArg(v.items[i], out, refCounter))
                return false;
        }
        out += ")";
        return true;
    }
    // The counter belongs to the caller and runs on from line to line, so output names do not
    // repeat within a script. A line refused later has still used its numbers, which leaves gaps.
    // The starting value is not written.
    case V::RefR8: out += cfmt("&out%d:R8", ++refCounter); return true;
    case V::RefI2: out += cfmt("&out%d:I2", ++refCounter); return true;
    default: return false;
    }
}

} // namespace

std::string testHostLine(const FuzzStep& s, const std::vector<FuzzMethod>& methods, int& refCounter)
{
    switch (s.kind) {
    case FuzzStep::Resize: return cfmt("resize %d %d", s.width, s.height);
    case FuzzStep::Pump: return cfmt("wait %d", s.ms);
    case FuzzStep::Repaint: return "wait 0";
    case FuzzStep::Input: return std::string();
    case FuzzStep::Call: break;
    }
    // The line format has no place for a named argument or for other flags, and writing the call
    // without them would replay something else.
    if (s.named || s.flags != 1)
        return std::string();
    std::string line;
    const FuzzMethod* m = nullptr;
    for (const FuzzMethod& f : methods)
        if (f.dispid == s.dispid)
            m = &f;
    line = m ? m->name : cfmt("#%d", s.dispid);
    line += "(";
    for (size_t i = 0; i < s.args.size(); ++i) {
        if (i)
            line += ", ";
        // One argument that cannot be written voids the line, including the part already built.
        if (!scriptArg(s.args[i], line, refCounter))
            return std::string();
    }
    return line + ")";
}

} // namespace dispatchfuzz
