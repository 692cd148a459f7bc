// Fetches one data spec and merges its records into the store, wholly or not at all.
#pragma once

#include "sorvan/download/download_status.h"
#include "sorvan/download/from_times.h"
#include "sorvan/download/jvlink_connection.h"
#include "sorvan/download/merges.h"

namespace sorvan {

// What the data specs of one download share.
struct DownloadRun {
    const Folders& Roots;
    JVLinkConnection& Connection;
    DownloadStatus& Status;
    bool OddsDownload;
    std::size_t HeldBytes;

    MergeSettings Settings{};
    MergeFindings Findings{};
    ErrorLog Log{};
    FilesInUse Files{};
    bool DataOpened = false;   // some data spec had files to read
    bool StoreBroken = false;  // a merge met a broken index
    Text StopCaption{};        // why the download stopped, where the panel tells it
};

enum class SpecEnd { Done, Aborted };

// Seals the transaction when all was read. JV-Link is closed afterwards, also when this throws FileError.
SpecEnd FetchSpec(DownloadRun& run, StoreTransaction& transaction, const DataSpec& spec, TextView from_time);

}  // namespace sorvan
