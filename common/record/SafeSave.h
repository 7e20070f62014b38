// Saving a data file without risking the one already there: the bytes go to a
// new file next to it ("<path>.new"), which replaces the old file only when it
// was written whole. On any failure the old file is untouched and the new one
// removed. Used by both programs for every file they write.
#pragma once
#include <cstddef>
#include <functional>

#include "common/record/DataFile.h"
#include "common/record/SerialData.h"

// Opens the new file (its version word written), lets write add the rest,
// closes it and puts it in place of path. False when write fails, when a
// byte cannot be written or the file cannot be replaced, or when the path
// leaves no room for the new file's name.
bool SaveDataFileSafely(const char* path, const std::function<bool(cDataFile&)>& write);
// A record file: the version word and the record.
bool SaveRecordFileSafely(cSerialData& record, const char* path);
// A file of raw bytes (no version word), replaced the same way.
bool SaveBytesSafely(const char* path, const void* data, size_t size);
