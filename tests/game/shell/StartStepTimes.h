// Reads the start-up step lines of a game's report log.
#pragma once
#include <regex>
#include <string>
#include <vector>

namespace tw_test {

// The steps of the "Start <step> : <n>ms" lines in the order written;
// *lpTimesInOrder (when given) is false when a line's time is below the one
// before it.
inline std::vector<std::string> StartStepTimes(const std::string& report, bool* lpTimesInOrder)
{
    static const std::regex line("Start (\\w+) : (\\d+)ms\\r\\n");
    std::vector<std::string> steps;
    unsigned long last = 0;
    bool inOrder = true;
    for (auto it = std::sregex_iterator(report.begin(), report.end(), line); it != std::sregex_iterator(); ++it) {
        steps.push_back((*it)[1]);
        const unsigned long ms = std::stoul((*it)[2]);
        inOrder = inOrder && ms >= last;
        last = ms;
    }
    if (lpTimesInOrder)
        *lpTimesInOrder = inOrder;
    return steps;
}

} // namespace tw_test
