// Stand-in until the scan run lands.
#include "engine/scanrun.h"

namespace twh {

ScanOutcome runScan(const SearchRequest&, ScanHost&)
{
    return ScanOutcome{};
}

} // namespace twh
