// The MS-DOS text reader against any file. Beyond not crashing, it checks the reading rules
// against a model of them:
// - get() gives the file's bytes with every CR dropped, up to the first Ctrl-Z or the byte limit;
// - getLine(size) gives the same data in pieces: each piece ends after its LF or after size - 1
//   bytes, whichever comes first, and is followed by a NUL, and its length is told; nothing is
//   returned after the data;
// - truncated() says exactly whether the limit cut the file; a regular file never fails.
//
// Input: byte 0 chooses the reading (bit 6: get(), otherwise getLine with the size in the low 6
// bits) and, by bit 7, a file of the rest repeated to beyond the reader's 64 KiB block, so that
// lines, CR LF pairs and the limit fall across blocks; byte 1 the byte limit (255: the default
// limit, otherwise 17 times its value, or 1031 times with bit 7); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileio/dostextreader.h"
#include "fuzzer.h"
#include "fuzzscratch.h"

namespace {

void checkGet(DosTextReader& reader, const std::string& data)
{
    std::string got;
    for (int c = reader.get(); c != EOF; c = reader.get()) {
        check(c >= 0 && c <= 255);
        got += char(c);
    }
    check(got == data);
    check(reader.get() == EOF);
}

// The next piece getLine(size) must give of data from offset on.
std::string expectedPiece(const std::string& data, size_t offset, int size)
{
    size_t limit = size_t(size - 1);
    size_t end = offset;
    while (end < data.size() && end - offset < limit) {
        if (data[end++] == '\n')
            break;
    }
    return data.substr(offset, end - offset);
}

void checkGetLine(DosTextReader& reader, const std::string& data, int size)
{
    std::vector<char> buffer(size_t(size) + 1, '\x55');
    if (size < 2) {
        check(reader.getLine(buffer.data(), size) == nullptr);
        check(size == 0 || buffer[0] == '\0');
        return;
    }
    size_t offset = 0;
    while (offset < data.size()) {
        std::string piece = expectedPiece(data, offset, size);
        int length = -1;
        check(reader.getLine(buffer.data(), size, &length) == buffer.data());
        check(std::string(buffer.data(), piece.size()) == piece && buffer[piece.size()] == '\0');
        check(length == int(piece.size()));
        offset += piece.size();
    }
    check(reader.getLine(buffer.data(), size) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    if (size < 2)
        return 0;
    const bool byGet = (input[0] & 0x40) != 0;
    const bool large = (input[0] & 0x80) != 0;
    const int lineSize = input[0] & 0x3f;
    const bool defaultLimit = input[1] == 255;
    const long long limit =
        defaultLimit ? DosTextReader::defaultByteLimit : (large ? 1031LL : 17LL) * input[1];
    std::string file(reinterpret_cast<const char*>(input + 2), size - 2);
    if (large)
        file = repeatedBeyond(file, 70000);
    FuzzScratch scratch;
    scratch.putFile("file.txt", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    DosTextReader reader;
    check(defaultLimit ? reader.open("file.txt") : reader.open("file.txt", limit));
    const bool cut = (long long)file.size() > limit;
    const std::string data = dosFiltered(cut ? file.substr(0, size_t(limit)) : file);
    if (byGet)
        checkGet(reader, data);
    else
        checkGetLine(reader, data, lineSize);
    check(!reader.failed());
    // Both readings go on to the end of the data. A Ctrl-Z within the limit ends it before the
    // limit is met; otherwise the reader learns at the limit whether the file held more.
    const bool readToTheEnd = byGet || lineSize >= 2;
    const bool ctrlZWithinLimit = file.substr(0, size_t(limit)).find('\x1a') != std::string::npos;
    check(reader.truncated() == (readToTheEnd && cut && !ctrlZWithinLimit));
    return 0;
}
