/*
 * Reads the ticker's two settings through CConfig and turns a non-empty CA file name into a full
 * path from the executable's folder.
 */
#include "settings/TickerSettings.h"

#include "settings/Config.h"
#include "settings/Paths.h"

namespace tresmic {

TickerSettingsRecord LoadTickerSettings() {
    const CConfig config;
    TickerSettingsRecord record;
    record.TickerURL = config.Get(keys::TickerURL);
    record.TickerCAFile = config.Get(keys::TickerCAFile);
    if (!record.TickerCAFile.empty()) {
        record.TickerCAFile = MakeFullPath(GetModuleDir(), record.TickerCAFile);
    }
    return record;
}

}  // namespace tresmic
