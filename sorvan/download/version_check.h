// Asks the maker's web site whether there is a newer program.
#pragma once

#include "platform/http/http_get.h"
#include "platform/ini_file.h"
#include "sorvan/download/download_progress.h"

namespace sorvan {

// Offers the download page when there is one, and is silent otherwise. Does nothing without an address in
// Deploy.ini or without `get`.
void CheckVersion(const IniFile& deploy, DownloadProgress& progress, const HttpGetter& get);

}  // namespace sorvan
