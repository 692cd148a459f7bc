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
// The files are the transaction's, held for all the data specs of the download. After an abort they hold changes that
// must never be saved, and are done with.
SpecEnd FetchSpec(DownloadRun& run, HeldFiles& files, StoreTransaction& transaction, const DataSpec& spec,
                  TextView from_time);

}  // namespace sorvan
