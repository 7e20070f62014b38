/*
 * Looks up message codes and compares the returned text, for codes with a name of their own, codes
 * shared by several names and codes without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/window/MessageName.h"

TEST(MessageName, FirstNameOfASharedCodeWinsAndUnknownCodesGiveDigits)
{
    // 256 is also WM_KEYDOWN, but WM_KEYFIRST wins. 1024 + 1000 gives plain digits, not an offset
    // from WM_USER.
    struct Case {
        UINT code;
        const char* name;
    } cases[] = {
        {0x0000, "WM_NULL"},        {0x000F, "WM_PAINT"},          {256, "WM_KEYFIRST"},
        {0x0101, "WM_KEYUP"},       {271, "WM_IME_COMPOSITION"},  {0x0110, "WM_INITDIALOG"},
        {512, "WM_MOUSEFIRST"},     {0x0205, "WM_RBUTTONUP"},      {0x038F, "WM_PENWINLAST"},
        {0x0400, "WM_USER"},        {0x8000, "WM_APP"},            {0x0004, "4"},
        {1024 + 1000, "2024"},      {65536, "65536"},              {4294967295u, "4294967295"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.name), GetMessageName(c.code)) << c.code;
}
