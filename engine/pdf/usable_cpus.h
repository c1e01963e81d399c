#pragma once

#include <optional>
#include <string_view>

// How many CPUs this process may keep busy at once: the CPUs its affinity mask allows
// (taskset, a container's cpuset), fewer when its control group caps its CPU time (a
// container given two CPUs' worth of a larger machine). At least 1. Read anew at each call,
// from a few small files on Linux; elsewhere, the processor count the system reports.
unsigned usableCpuCount();

// The CPUs' worth of time a control group may use, rounded up (1.5 CPUs keep 2 busy part of
// the time): from cgroup v2's cpu.max ("QUOTA PERIOD" in microseconds, "max PERIOD" for no
// cap), and from cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1 for no
// cap). Nothing when there is no cap or the text is not understood.
std::optional<unsigned> cpuQuotaFromCpuMax(std::string_view cpuMax);
std::optional<unsigned> cpuQuotaFromCfs(std::string_view quota, std::string_view period);
