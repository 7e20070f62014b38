// The play code calls none of the C library's transcendental functions:
// their last bits differ between systems, and a replay recorded under one
// must play the same under the other. The trigonometry of play
// (common/util/Trig.h) takes their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {
// "name(" of each transcendental function, with or without std::, with its
// float and long double forms; a member or a longer name ("TrigSin(") is
// not a call of it.
const std::regex& TranscendentalCall()
{
    static const std::regex call(
        "(^|[^A-Za-z0-9_.>])(std::)?(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|"
        "expm1|log|log2|log10|log1p|logb|pow|hypot|cbrt|erf|erfc|tgamma|lgamma)[fl]?\\s*\\(");
    return call;
}

// The calls in the files under the folders (comments left out).
std::vector<std::string> CallsUnder(const std::vector<std::string>& folders)
{
    std::vector<std::string> found;
    for (const std::string& folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TW_SOURCE_ROOT) + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            bool inBlock = false;
            while (std::getline(in, line)) {
                ++number;
                std::string code;
                for (size_t i = 0; i < line.size(); ++i) {
                    if (inBlock) {
                        if (line.compare(i, 2, "*/") == 0) {
                            inBlock = false;
                            ++i;
                        }
                    } else if (line.compare(i, 2, "/*") == 0) {
                        inBlock = true;
                        ++i;
                    } else if (line.compare(i, 2, "//") == 0) {
                        break;
                    } else {
                        code += line[i];
                    }
                }
                if (std::regex_search(code, TranscendentalCall()))
                    found.push_back(folder + ":" + entry.path().filename().string() + ":" + std::to_string(number) +
                                    ": " + line);
            }
        }
    }
    return found;
}
}

TEST(PlaySourcesTest, NoPlayCodeCallsTheCLibrarysTranscendentalFunctions)
{
    // The check itself finds such a call.
    EXPECT_TRUE(std::regex_search(std::string("v = std::sin(a);"), TranscendentalCall()));
    EXPECT_TRUE(std::regex_search(std::string("v = atan2f(y, x)"), TranscendentalCall()));
    EXPECT_TRUE(std::regex_search(std::string("pow (2, n)"), TranscendentalCall()));
    EXPECT_FALSE(std::regex_search(std::string("v = TrigSin(a) + m.cos(b) + p->exp(c)"), TranscendentalCall()));
    const std::vector<std::string> calls = CallsUnder({"game", "common/util", "common/record"});
    EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
}
