// Feeds arbitrary bytes, as names and texts from data files, to the string
// and path helpers: none may read or write outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/util/Path.h"
#include "common/util/String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    int start = static_cast<int8_t>(data[0]);
    int count = static_cast<int8_t>(data[1]);
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    cString s(text);
    s.Mid(start, count);
    CountChars(s.c_str());
    s.Normalize();
    SjisCutLength(text.data(), text.size(), static_cast<size_t>(data[1]));

    // A path as the programs hold it: cut into a 260-byte buffer.
    char path[kPathBufferSize];
    CopyText(path, sizeof path, text.c_str());
    char out[kPathBufferSize];
    ChangeExtension(out, path, "stg4");
    ChangeExtension(out, text.c_str(), nullptr);
    ChangeExtension(path, path, text.size() > 4 ? text.c_str() + text.size() - 4 : "x");
    GetExtension(out, text.c_str());
    MakeNumberedName(out, text.c_str(), data[0] % 10, data[1] % 10);
    CopyText(path, sizeof path, text.c_str());
    StripDirectory(path);
    CopyText(path, sizeof path, text.c_str());
    RemoveExtension(path);
    CopyText(path, sizeof path, text.c_str());
    MakeAbsolutePath(path);
    cString p(text);
    StripDirectory(p);
    RemoveExtension(p);
    return 0;
}
