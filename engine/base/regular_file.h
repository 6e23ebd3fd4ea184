// Opening the files of the data folder and the assets without hanging: a FIFO would block the open or the first
// read until another program came, and a device such as /dev/zero never ends. Each open here is non-blocking and
// refuses anything that is not a regular file (or, for reading, a link to one), naming what it is. An open for
// writing follows no link and refuses a file with a second name, so that it never writes into another file (the
// settings store, or one outside the folder). POSIX only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Empty for a regular file, a link to one, or nothing at all; else what the path is: "a FIFO", "a folder",
// "a link to /dev/zero (a character device)".
std::string notRegularFile(const std::filesystem::path& path);
// Empty unless the path itself is a symbolic link; else "a link to TARGET".
std::string linkAt(const std::filesystem::path& path);

// open(2) with O_NONBLOCK (cleared once the file proves regular) and O_CLOEXEC, and O_NOFOLLOW for writing (O_TRUNC
// only once the file proves ours). -1 on failure, with `why` saying what the path is ("a FIFO, not a regular file",
// "a link to x, not followed") or the system's reason.
int openRegularFile(const std::filesystem::path& path, int flags, std::string& why, unsigned mode = 0644);
// The same for stdio: mode "r", "w", "wb", "a" or "ab".
FILE* fopenRegularFile(const std::filesystem::path& path, const char* mode, std::string& why);
// The whole file, at most maxBytes ("too large (N bytes)" beyond); nullopt with `why` when it cannot be read.
std::optional<std::vector<uint8_t>> readRegularFile(const std::filesystem::path& path, uintmax_t maxBytes,
                                                    std::string& why);

}  // namespace eng
