/*
 * Checks that Guid converts between text and its binary fields. Parsing accepts either letter
 * case, with or without braces, while printing gives one form, in capitals and braces.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

using vsys::Guid;

TEST(Guid, ParsesAndPrintsTheRegistryForm)
{
    auto g = Guid::parse("{aead7491-9b15-48f5-9233-1784ad88c23f}");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->data1, 0xAEAD7491u);
    EXPECT_EQ(g->data4[7], 0x3F);
    EXPECT_EQ(g->str(), "{AEAD7491-9B15-48F5-9233-1784AD88C23F}");
    EXPECT_EQ(Guid::parse("AEAD7491-9B15-48F5-9233-1784AD88C23F"), g);
}

TEST(Guid, RefusesMalformedText)
{
    // In order: empty text, empty braces, one digit short, a letter that isn't hexadecimal, a
    // wrong separator, and a closing brace without an opening one.
    for (const char* bad : {"", "{}", "{AEAD7491-9B15-48F5-9233-1784AD88C23}", "{AEAD7491-9B15-48F5-9233-1784AD88C23G}",
             "{AEAD7491+9B15-48F5-9233-1784AD88C23F}", "AEAD7491-9B15-48F5-9233-1784AD88C23F}"})
        EXPECT_FALSE(Guid::parse(bad)) << bad;
}
