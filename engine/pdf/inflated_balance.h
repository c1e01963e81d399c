#pragma once

#include "engine/pdf/content_balance.h"

#include <optional>
#include <string>
#include <vector>

// The balance of content given as the raw data of its streams, each compressed with
// /FlateDecode alone, inflated with zlib in bounded pieces and scanned as one content, as
// measureContentBalance joins a page's streams. It touches no qpdf object, so it can run on
// any thread. Nothing when a stream does not inflate cleanly to its end: the caller then
// decodes through qpdf, which reports the damage as it always does.
std::optional<ContentBalance> measureInflatedBalance(const std::vector<std::string>& compressedStreams);
