// The page list: any pasted list expands quickly into a list within the bound that holds no
// range any more, and the page test answers for every page.

#include "fuzz_input.h"

#include "engine/page_list.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    useLocale(data[0] & 1);
    const QString typed = textOf(data + 1, size - 1);

    const QString expanded = expandPageList(typed);
    if (expanded.size() > std::max(typed.size(), MaxPageListLength))
        finding("the expanded list is longer than the bound");
    if (expanded.contains(u'>'))
        finding("a range is left after the expansion");
    if (expandPageList(expanded) != expanded)
        finding("a second expansion changed the list");
    const PageList pages(expanded);
    for (int page = 1; page <= 100; ++page)
        pages.contains(page);
    pages.contains(2147483647);
    return 0;
}
