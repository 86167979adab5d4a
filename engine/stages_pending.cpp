// Stand-ins until the comparison stages land; they find no groups.
#include "engine/stages.h"

namespace twh {

ResultTable SearchDuplicates(const FileTable& files, Method, ScanHost&, StageCounters&)
{
    return ResultTable{files.folders(), {}};
}

ResultTable SearchSameNames(const FileTable& files, ScanHost&, StageCounters&)
{
    return ResultTable{files.folders(), {}};
}

ResultSet LoadResults(const ResultTable& table, ScanHost&)
{
    ResultSet set;
    if (table.folders)
        set.folders = table.folders;
    return set;
}

} // namespace twh
