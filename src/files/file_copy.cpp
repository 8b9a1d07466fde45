#include "files/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/atomic_file.h"

namespace {

const mode_t kSetIdBits = S_ISUID | S_ISGID;
// The piece read and written at a time: a long column file is copied in a
// small, fixed memory.
const std::size_t kPiece = 64 * 1024;

// Every byte of in to out: 0, or errno.
int copy_bytes(int in, int out)
{
    std::string piece(kPiece, '\0');
    for (;;) {
        const ssize_t n = read(in, &piece[0], piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        piece.resize(static_cast<std::size_t>(n));  // within its capacity: no new memory
        if (write_all(out, piece) != 0)
            return errno;
        piece.resize(kPiece);
    }
}

// The copy into out, made already: its bytes, then its permissions (set last:
// the writing would clear set-id bits, and none are given anyway): 0, or errno.
int fill_copy(int in, const struct stat& from, int out)
{
    const int error = copy_bytes(in, out);
    if (error != 0)
        return error;
    return fchmod(out, from.st_mode & 07777 & ~kSetIdBits) == 0 ? 0 : errno;
}

}  // namespace

int copy_regular_file(const std::string& from, const std::string& to)
{
    // Without waiting: a named pipe put in the file's place meanwhile is
    // refused below instead of waiting for a writer (a regular file is read
    // as ever).
    const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st;
    const int looked = fstat(in, &st) == 0 ? 0 : errno;
    if (looked != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return looked != 0 ? looked : EINVAL;
    }
    // Private until its permissions are set.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        close(in);
        return error;
    }
    int error = fill_copy(in, st, out);
    if (close(out) != 0 && error == 0)
        error = errno;
    close(in);
    if (error != 0)
        unlink(to.c_str());
    return error;
}
