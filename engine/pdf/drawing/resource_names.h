#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <set>
#include <string>
#include <vector>

// The one way new resources are named, for the stamp on a page, the appearances flattened into
// a page and the form that isolates a page's content: a name that no resource of the page uses
// in any kind, so that nothing the page draws changes.

// The dictionaries of each kind (/Font, /XObject...) in resources, resolved now. Candidates are
// looked up in these few dictionaries rather than listing every name they hold: the pages of
// real documents name hundreds of fonts and images.
std::vector<QPDFObjectHandle> resourceKinds(QPDFObjectHandle resources);

// stem followed by the lowest number from number up that no dictionary in kinds holds and that
// is not in taken. The name joins taken, and number is left at the number it took.
std::string newResourceName(const std::string& stem, const std::vector<QPDFObjectHandle>& kinds,
    std::set<std::string>& taken, int& number);
