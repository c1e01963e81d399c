/*
 * Counts the CPUs this process may keep busy. On Linux it takes the affinity mask's CPU count and
 * lowers it to the tightest CPU-time cap read from the cgroup files; elsewhere it takes the
 * reported hardware concurrency. Text from cpu.max, or from the v1 quota and period files, goes
 * through wholeNumber into cpusOf, which rounds the quota up to whole CPUs. Any unreadable file or
 * unparsed text gives nothing and is passed over, and the result is at least 1.
 */
#include "engine/pdf/usable_cpus.h"

#include <algorithm>
#include <charconv>
#include <thread>

#ifdef __linux__
#include <sched.h>

#include <fstream>
#include <sstream>
#include <string>
#endif

namespace {

// The whole number that the text holds, blanks around it allowed.
std::optional<long long> wholeNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    long long value = 0;
    // Trailing text such as "12abc" leaves end short of the text's end and is refused, as is text
    // that was all blanks.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<unsigned> cpusOf(std::optional<long long> quota, std::optional<long long> period)
{
    if (!quota || !period || *quota <= 0 || *period <= 0)
        return std::nullopt;
    // Ceiling division: a quota of 150000 over a period of 100000 gives 249999 / 100000 = 2, and
    // the result is capped at 1 << 20 so that it fits an unsigned.
    return unsigned(std::min<long long>((*quota + *period - 1) / *period, 1 << 20));
}

#ifdef __linux__
std::optional<std::string> fileText(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The CPUs the affinity mask allows.
std::optional<unsigned> affinityCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return std::nullopt;
    const int count = CPU_COUNT(&set);
    return count > 0 ? std::optional<unsigned>(unsigned(count)) : std::nullopt;
}

// The tightest cap of the process's control group and of the groups above it (cgroup v2:
// the line "0::PATH" of /proc/self/cgroup), or of the group at the root of the v1 cpu
// controller's mount (a container's own group).
std::optional<unsigned> quotaCpus()
{
    std::optional<unsigned> tightest;
    const auto take = [&tightest](std::optional<unsigned> cpus) {
        if (cpus && (!tightest || *cpus < *tightest))
            tightest = cpus;
    };
    std::istringstream groups(fileText("/proc/self/cgroup").value_or(std::string()));
    for (std::string line; std::getline(groups, line);) {
        // Only the cgroup v2 line, whose hierarchy number is 0, names a path here.
        if (line.rfind("0::", 0) != 0)
            continue;
        std::string path = line.substr(3);
        if (path == "/")
            path.clear();
        // Walks up from the group to the root: "/a/b" reads a/b, then a, then the root's cpu.max
        // with the path empty, where find_last_of finds no slash and the loop ends.
        for (;;) {
            if (const std::optional<std::string> cpuMax = fileText("/sys/fs/cgroup" + path + "/cpu.max"))
                take(cpuQuotaFromCpuMax(*cpuMax));
            const std::size_t slash = path.find_last_of('/');
            if (slash == std::string::npos)
                break;
            path.erase(slash);
        }
    }
    const std::optional<std::string> quota = fileText("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const std::optional<std::string> period = fileText("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (quota && period)
        take(cpuQuotaFromCfs(*quota, *period));
    return tightest;
}
#endif

} // namespace

std::optional<unsigned> cpuQuotaFromCpuMax(std::string_view cpuMax)
{
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    return cpusOf(wholeNumber(cpuMax.substr(0, space)), wholeNumber(cpuMax.substr(space + 1)));
}

std::optional<unsigned> cpuQuotaFromCfs(std::string_view quota, std::string_view period)
{
    return cpusOf(wholeNumber(quota), wholeNumber(period));
}

unsigned usableCpuCount()
{
#ifdef __linux__
    // hardware_concurrency may report 0, hence the floor of 1 for the fallback used when the
    // affinity mask cannot be read.
    unsigned cpus = affinityCpus().value_or(std::max(1u, std::thread::hardware_concurrency()));
    if (const std::optional<unsigned> quota = quotaCpus())
        cpus = std::min(cpus, *quota);
    return std::max(1u, cpus);
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}
