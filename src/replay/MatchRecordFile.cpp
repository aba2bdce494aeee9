/*
 * Moves match records between memory and disk. Saving encodes the record, writes the bytes to a
 * sibling file and then gives that file the target's name; loading reads the whole file, decodes
 * it and compares its build with the running one. Both report failure as a line of text, and
 * neither keeps state between calls.
 */
#include "replay/MatchRecordFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "replay/BuildIdentity.h"
#include "replay/MatchRecordCodec.h"

namespace zeltrix {

bool MatchRecordFile::save(const std::string& path, const MatchRecord& record, std::string& error) {
    try {
        const std::string bytes = MatchRecordCodec::encode(record);
        const std::string temporary = path + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Pushes the buffered bytes out so that the test below sees a late failure such as a
            // full disk; the stream's destructor would swallow it. The enclosing block then closes
            // the file before the rename.
            out.flush();
            if (!out) {
                error = "cannot write " + temporary;
                out.close();
                std::remove(temporary.c_str());
                return false;
            }
        }
        std::error_code failure;
        std::filesystem::rename(temporary, path, failure);
        if (failure) {
            error = "cannot rename " + temporary + " to " + path + ": " + failure.message();
            std::remove(temporary.c_str());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "cannot write " + path;
    }
    return false;
}

MatchRecordFile::Loaded MatchRecordFile::load(const std::string& path) {
    Loaded result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot be read";
        return result;
    }
    std::string bytes;
    char buffer[65536];
    // The last block usually comes up short, which fails the read but still leaves bytes in the
    // buffer. A file of 70000 bytes gives 65536, then 4464 with a failed read, then 0, which ends
    // the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an oversized file costs at most one block beyond the limit
        // in memory. A file of exactly kMaxBytes passes.
        if (bytes.size() > kMaxBytes) {
            result.error = "too large for a match record";
            return result;
        }
    }
    // Reaching the end sets only the eof and fail bits, so bad here means a real read error and
    // not a complete file.
    if (in.bad()) {
        result.error = "cannot be read";
        return result;
    }
    MatchRecordCodec::Decoded decoded = MatchRecordCodec::decode(bytes);
    if (!decoded.record) {
        result.error = decoded.error;
        return result;
    }
    if (decoded.record->build != BuildIdentity::current()) {
        result.error =
            "recorded by another build (" + decoded.record->build + "); this is " + BuildIdentity::current();
        return result;
    }
    result.record = std::move(decoded.record);
    return result;
}

}  // namespace zeltrix
