#include "engine/scanstatus.h"

#include <QCoreApplication>

namespace twh {

QString finalStatusText(bool cancelled)
{
    return cancelled ? QCoreApplication::translate("twh::ScanStatus", "Search Terminated.")
                     : QCoreApplication::translate("twh::ScanStatus", "Search Completed.");
}

QString filesText(std::int64_t filesFound)
{
    return QCoreApplication::translate("twh::ScanStatus", "Files : ") + QString::number(filesFound);
}

QString foldersText(std::int64_t foldersFound)
{
    return QCoreApplication::translate("twh::ScanStatus", "Folders : ") + QString::number(foldersFound);
}

QString duplicatesText(std::int64_t duplicateCount)
{
    return QCoreApplication::translate("twh::ScanStatus", "Duplicates : ") + QString::number(duplicateCount);
}

} // namespace twh
