#include "engine/pdf/usable_cpus.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <optional>
#include <ostream>
#include <string>

namespace {

struct QuotaCase {
    const char* name;
    const char* cpuMax;  // the text of cgroup v2's cpu.max
    std::optional<unsigned> cpus;
};

void PrintTo(const QuotaCase& row, std::ostream* out)
{
    *out << row.name;
}

class CpuMaxTest : public ::testing::TestWithParam<QuotaCase> {};

// Guards against a cap read as none (workers beyond the CPUs a container may use), a fraction
// of a CPU read as none, and text that is not a cap read as one.
TEST_P(CpuMaxTest, GivesTheCpusWorthOfTheCap)
{
    EXPECT_EQ(cpuQuotaFromCpuMax(GetParam().cpuMax), GetParam().cpus);
}

INSTANTIATE_TEST_SUITE_P(Quotas, CpuMaxTest,
    ::testing::Values(QuotaCase {"TwoCpus", "200000 100000\n", 2u},
        QuotaCase {"OneAndAHalfRoundsUp", "150000 100000\n", 2u},
        QuotaCase {"LessThanOneIsOne", "5000 100000\n", 1u},
        QuotaCase {"NoCap", "max 100000\n", std::nullopt},
        QuotaCase {"NoPeriod", "200000", std::nullopt},
        QuotaCase {"ZeroPeriod", "200000 0", std::nullopt},
        QuotaCase {"NotNumbers", "2 cpus", std::nullopt},
        QuotaCase {"Empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<QuotaCase>& info) { return std::string(info.param.name); });

// Guards against cgroup v1's "-1" (no cap) read as a cap, and against its two files read the
// wrong way round.
TEST(CfsQuotaTest, GivesTheCpusWorthOfTheQuotaOverThePeriod)
{
    EXPECT_EQ(cpuQuotaFromCfs("300000\n", "100000\n"), 3u);
    EXPECT_EQ(cpuQuotaFromCfs("50000\n", "100000\n"), 1u);
    EXPECT_EQ(cpuQuotaFromCfs("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(cpuQuotaFromCfs("", "100000\n"), std::nullopt);
}

#ifdef __linux__
// Guards against counting the machine's processors (hardware_concurrency) where the affinity
// mask allows fewer: taskset, a container's cpuset.
TEST(UsableCpusTest, CountsTheCpusTheAffinityMaskAllows)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned cpus = usableCpuCount();
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(cpus, 1u);
}
#endif

}  // namespace
