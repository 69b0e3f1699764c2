/*
 * Covers the two states of Bstr without characters and the conversion between UTF-16 and UTF-8.
 * Null and empty must stay apart through copies, Variants and changeType, although both read as
 * empty text. The two directions replace bad input differently: an unpaired surrogate becomes a
 * question mark on the way to bytes, and ill-formed bytes become U+FFFD on the way back.
 * decodeUtf8 is tested as a stepping function whose caller advances by the returned length.
 */
#include "platform/automation/Bstr.h"
#include "platform/automation/ChangeType.h"
#include "platform/automation/CodePage.h"
#include "platform/automation/Variant.h"

#include <gtest/gtest.h>

#include <string>

using namespace vsys;

TEST(Bstr, NullIsDistinctFromEmptyAndSurvivesCopies)
{
    const Bstr null;
    const Bstr empty(u"");
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(null.str().empty());
    // Comparison sees the null state, even though str() and toUtf8() give the same empty text for
    // both.
    EXPECT_NE(null, empty);
    EXPECT_EQ(null, Bstr());
    EXPECT_EQ(null.toUtf8(), "");

    Bstr copy = null;
    EXPECT_TRUE(copy.isNull());
    // Assigning over a null must clear that state as well as copy the text.
    copy = empty;
    EXPECT_FALSE(copy.isNull());

    const Variant vn = Variant::bstr(Bstr());
    const Variant ve = Variant::bstr(Bstr(u""));
    // The state must also survive a copy of the Variant that holds the string.
    EXPECT_TRUE(Variant(vn).asBstr().isNull());
    EXPECT_FALSE(Variant(ve).asBstr().isNull());
    Variant out;
    ASSERT_EQ(changeType(out, vn, VT_BSTR), S_OK);
    EXPECT_TRUE(out.asBstr().isNull());
    ASSERT_EQ(changeType(out, ve, VT_BSTR), S_OK);
    EXPECT_FALSE(out.asBstr().isNull());
    // An empty Variant becomes empty text, not a null string.
    ASSERT_EQ(changeType(out, Variant(), VT_BSTR), S_OK);
    EXPECT_FALSE(out.asBstr().isNull());
    EXPECT_TRUE(Bstr::fromUtf8("").str().empty());
    EXPECT_FALSE(Bstr::fromUtf8("").isNull());
}

TEST(CodePage, RoundTripIncludingCharactersOutsideTheBasicPlane)
{
    // Covers UTF-8 lengths of one to four bytes. The last two characters before the exclamation
    // mark each take a surrogate pair in UTF-16, and U+10FFFF is the highest code point.
    const std::u16string text = u"Layer-\u00e9\u4e2d\U0001F600\U0010FFFF!";
    const std::string utf8 = utf16ToCodePage(text);
    EXPECT_EQ(utf8, "Layer-\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF!");
    EXPECT_EQ(codePageToUtf16(utf8), text);
    EXPECT_EQ(Bstr::fromUtf8(utf8).str(), text);
    EXPECT_EQ(Bstr(text).toUtf8(), utf8);
}

TEST(CodePage, UnpairedSurrogatesBecomeQuestionMarks)
{
    struct Case {
        std::u16string in;
        const char* out;
    };
    // Each lone surrogate costs one question mark. In the last case the first 0xD800 has no
    // partner and is replaced, and the second pairs with 0xDC00 to give U+10000, encoded as F0 90
    // 80 80.
    const Case cases[] = {
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},
        {std::u16string(1, char16_t(0xDC00)), "?"},
        {std::u16string(u"x") + char16_t(0xDBFF), "x?"},
        {std::u16string(1, char16_t(0xDC00)) + char16_t(0xD800), "??"}, // reversed pair
        {std::u16string(1, char16_t(0xD800)) + char16_t(0xD800) + char16_t(0xDC00), "?\xF0\x90\x80\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf16ToCodePage(c.in), c.out);
}

TEST(CodePage, IllFormedBytesBecomeReplacementCharacters)
{
    // The Unicode replacement character.
    const char16_t R = 0xFFFD;
    struct Case {
        std::string in;
        std::u16string out;
    };
    // A sequence that starts well and is cut short gives one replacement for all its bytes, as E2
    // 82 does. If the second byte can't follow the lead, each byte is replaced alone, so E0 80 80
    // gives three. Some literals are split because a hex escape would otherwise swallow a
    // following letter such as b.
    const Case cases[] = {
        {"\x80", {R}}, // stray continuation
        {"a\xFF"
         "b",
            {u'a', R, u'b'}},               // never a lead byte
        {"\xC0\xAF", {R, R}},               // overlong '/'
        {"\xE0\x80\x80", {R, R, R}},        // overlong NUL
        {"\xED\xA0\x80", {R, R, R}},        // encoded surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // past U+10FFFF
        {"\xE2\x82", {R}},                  // truncated at the end
        {"\xF0\x9F\x98"
         "A",
            {R, u'A'}},                         // truncated before ASCII
        {std::string("\0z", 2), {u'\0', u'z'}}, // NUL is a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(codePageToUtf16(c.in), c.out) << c.in;
}

TEST(CodePage, DecodeStepsOverWholeCharactersAndBadSubparts)
{
    // Ten bytes that decode in five steps. The literal is broken before B because B is a hex digit
    // and would join the escape.
    const std::string s = "A\xC3\xA9\xE2\x82"
                          "B\xF0\x9F\x98\x80";
    struct Step {
        size_t length;
        bool valid;
        char32_t cp;
    };
    // The third step takes both bytes of the truncated sequence at once and stops before B, which
    // must still decode as itself.
    const Step steps[] = {
        {1, true, U'A'}, {2, true, U'\u00e9'}, {2, false, 0xFFFD}, {1, true, U'B'}, {4, true, U'\U0001F600'}};
    size_t pos = 0;
    for (const Step& st : steps) {
        char32_t cp = 0;
        bool valid = false;
        const size_t n = decodeUtf8(s, pos, cp, valid);
        EXPECT_EQ(n, st.length) << pos;
        EXPECT_EQ(valid, st.valid) << pos;
        EXPECT_EQ(cp, st.cp) << pos;
        // Bad input also returns a length above zero, so the loop moves on past it.
        pos += n;
    }
    char32_t cp;
    bool valid = true;
    // Zero marks the end of the text. valid starts as true here to show that the call clears it.
    EXPECT_EQ(decodeUtf8(s, pos, cp, valid), 0u);
    EXPECT_FALSE(valid);
}
