// The play code calls none of the C library's transcendental functions:
// their last bits differ between systems, and a replay recorded under one
// must play the same under the other. The trigonometry of play
// (common/util/Trig.h) takes their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The transcendental functions by name, with their float and long double
// forms; <complex>'s arg, polar and norm call them inside.
#define TW_TRANSCENDENTAL                                                                                           \
    "(sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|" \
    "logb|pow|hypot|cbrt|erf|erfc|tgamma|lgamma|arg|polar|norm)[fl]?"

// A use of one: "name(" (also __builtin_name), where a member ("m.cos(",
// "p->exp(") or a longer name ("TrigSin(", "my_sin(") is not one; any
// std::name, called or not; a name's address taken (a unary "&", not a
// reference declared, "int& log"); and the random
// distributions, which call them inside.
const std::regex& TranscendentalUse()
{
    static const std::regex use("(^|[^A-Za-z0-9_.>]|(^|[^-])>)(__builtin_)?" TW_TRANSCENDENTAL "\\s*\\("
                                "|(^|[^A-Za-z0-9_])std\\s*::\\s*" TW_TRANSCENDENTAL "\\b"
                                "|(^|[=(,{?:]|return)\\s*&\\s*(::\\s*)?" TW_TRANSCENDENTAL "\\b"
                                "|[A-Za-z0-9]_distribution\\b");
    return use;
}

// The code of one line with comments left out and the insides of string and
// character literals emptied (a "/*" or "sin(" in a string is neither a
// comment nor a call); inBlock carries an open block comment to the next
// line.
std::string CodeOf(const std::string& line, bool& inBlock)
{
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
        } else if (line[i] == '"' || line[i] == '\'') {
            const char quote = line[i];
            code += quote;
            for (++i; i < line.size() && line[i] != quote; ++i)
                if (line[i] == '\\')
                    ++i;
            code += quote;
        } else {
            code += line[i];
        }
    }
    return code;
}

// The numbers (from 1) of the lines that use one of the functions. Spaces
// around "." and "->" go first, so that "a -> log(b)" stays a member.
std::vector<int> UsesIn(const std::vector<std::string>& lines)
{
    static const std::regex member("\\s*(\\.|->)\\s*");
    std::vector<int> found;
    bool inBlock = false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::regex_search(std::regex_replace(CodeOf(lines[i], inBlock), member, "$1"), TranscendentalUse()))
            found.push_back(static_cast<int>(i) + 1);
    return found;
}

std::vector<std::string> LinesOf(std::istream& in)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct cScan {
    std::vector<std::string> files;  // the file names read
    std::vector<std::string> uses;   // folder:file:line: text
};

cScan ScanFolders(const std::vector<std::string>& folders)
{
    cScan scan;
    for (const std::string& folder : folders) {
        const std::filesystem::path root = std::filesystem::path(TW_SOURCE_ROOT) / folder;
        if (!std::filesystem::is_directory(root)) {
            scan.uses.push_back(root.string() + ": not a folder");
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(entry.path());
            if (!in) {
                scan.uses.push_back(entry.path().string() + ": not read");
                continue;
            }
            scan.files.push_back(entry.path().filename().string());
            const std::vector<std::string> lines = LinesOf(in);
            for (int number : UsesIn(lines))
                scan.uses.push_back(folder + ":" + entry.path().filename().string() + ":" + std::to_string(number) +
                                    ": " + lines[number - 1]);
        }
    }
    return scan;
}

bool Flags(const std::string& text)
{
    std::istringstream in(text);
    return !UsesIn(LinesOf(in)).empty();
}
}

TEST(PlaySourcesTest, TheCheckFlagsEveryFormOfAUseAndNothingElse)
{
    const char* const flagged[] = {
        "v = std::sin(a);",
        "v = atan2f(y, x)",
        "pow (2, n)",
        "v = ::cos(a);",
        "v = __builtin_sin(a);",
        "sincos(a, &s, &c);",
        "sincosf(a, &s, &c);",
        "b = x>sin(y);",
        "b = x > exp(y);",
        "v = -log(y);",
        "f = &std::sin;",
        "f = &sinf;",
        "Apply(&sin, x);",
        "return &log;",
        "std::transform(b, e, o, std::cos);",
        "a = std::arg(z);",
        "z = std::polar(r, t);",
        "n = norm(z);",
        "std::uniform_real_distribution<double> d(0, 1);",
        "std::normal_distribution<> d;",
        "s = \"/*\"; v = sin(a); // */",
        "c = '\"'; v = sin(a); // \"",
        "s = \"\\\"/*\"; v = cos(a);",
        "c = '\\''; v = tan(a); // '",
        "/* a comment */ v = exp(a);",
        "/* a comment\n   to here */ v = exp(a);",
    };
    for (const char* text : flagged)
        EXPECT_TRUE(Flags(text)) << text;
    const char* const clean[] = {
        "v = TrigSin(a) + m.cos(b) + p->exp(c);",
        "v = my_sin(a) + cosine(b) + sinValue + logger(c);",
        "v = TrigAtan2(y, x); int sin_count = 0;",
        "// v = std::sin(a);",
        "/* v = std::sin(a); */ v = 1;",
        "/* v = std::sin(a);\n   still a comment: pow(2, 3) */ v = 1;",
        "s = \"sin(a)\"; t = 'c';",
        "s = \"\\\" sin(a)\";",
        "std::uniform_int_distributions = 0; distribution(1);",
        "v = a->log(b) + a -> log(b);",
        "const std::vector<int>& log = Log(); void F(int& exp, double &pow);",
        "b = x && log_ok;",
    };
    for (const char* text : clean)
        EXPECT_FALSE(Flags(text)) << text;
}

TEST(PlaySourcesTest, NoPlayCodeCallsTheCLibrarysTranscendentalFunctions)
{
    const cScan scan = ScanFolders({"game", "common/util", "common/record"});
    // The scan read the play code: a wrong root or folder finds nothing.
    EXPECT_GT(scan.files.size(), 50u);
    EXPECT_NE(scan.files.end(), std::find(scan.files.begin(), scan.files.end(), "ShotFormations.cpp"));
    EXPECT_NE(scan.files.end(), std::find(scan.files.begin(), scan.files.end(), "Trig.cpp"));
    EXPECT_TRUE(scan.uses.empty()) << ::testing::PrintToString(scan.uses);
}
