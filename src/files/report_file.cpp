#include "files/report_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Symbolic links followed at most, as the system itself follows them.
const int kMaxLinkHops = 40;

// The temporary file's name: fixed length whatever the report is called, so
// that a report name of up to 255 bytes still leaves room for it. Hidden and
// ending in .tmp, so that a leftover of a killed run is recognisable as one.
const char* const kTempPrefix = ".kst-";
const char* const kTempSuffix = ".tmp";
const int kRandomChars = 6;
// Other runs' temporary files (or leftovers of killed runs) may hold a name:
// a new random part is drawn for each attempt.
const int kCreateAttempts = 100;

// ---- what a signal handler may touch ------------------------------------

// The temporary file to remove when a signal ends the process. Written only
// while the signals are blocked, so the handler never sees half a path.
const std::size_t kPathRoom = 8192;
char g_temp_path[kPathRoom];
volatile sig_atomic_t g_temp_armed = 0;
// The report file whose temporary file the handler removes: one at a time
// (a second one open at once is written without that protection).
const report_file* g_owner = nullptr;

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
const int kEndingSignalCount = 3;
struct sigaction g_previous[kEndingSignalCount];
bool g_replaced[kEndingSignalCount] = {};
struct sigaction g_previous_xfsz;
bool g_xfsz_replaced = false;

// Async-signal-safe: unlink, signal and raise only. The signal's default
// action then ends the process as it would have without the handler.
extern "C" void remove_temp_and_reraise(int sig)
{
    if (g_temp_armed)
        unlink(g_temp_path);
    signal(sig, SIG_DFL);
    raise(sig);
}

sigset_t ending_signals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEndingSignals)
        sigaddset(&set, s);
    return set;
}

// Blocks the ending signals while it lives, so that the temporary file and
// the handler's record of it change together.
class signals_held {
public:
    signals_held()
    {
        sigset_t set = ending_signals();
        sigprocmask(SIG_BLOCK, &set, &m_old);
    }
    ~signals_held() { sigprocmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

// A signal that the process was started with ignored (nohup, a background
// job) stays ignored: the handler must not turn it into an end. The handler
// is put in place and the previous action read in one call; an ignored signal
// gets its action back at once. The signals are blocked meanwhile, and an
// ignored signal that came in that moment is discarded when its action is
// set back, as it would have been on arrival.
void install_handlers()
{
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = remove_temp_and_reraise;
    sigemptyset(&act.sa_mask);
    for (int i = 0; i < kEndingSignalCount; ++i) {
        g_replaced[i] = false;
        if (sigaction(kEndingSignals[i], &act, &g_previous[i]) != 0)
            continue;
        if (g_previous[i].sa_handler == SIG_IGN)
            sigaction(kEndingSignals[i], &g_previous[i], nullptr);
        else
            g_replaced[i] = true;
    }
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Already ignored (the program ignores it from its start): nothing to
    // give back afterwards.
    g_xfsz_replaced = sigaction(SIGXFSZ, &ignore, &g_previous_xfsz) == 0 &&
                      g_previous_xfsz.sa_handler != SIG_IGN;
}

void restore_handlers()
{
    for (int i = 0; i < kEndingSignalCount; ++i)
        if (g_replaced[i]) {
            sigaction(kEndingSignals[i], &g_previous[i], nullptr);
            g_replaced[i] = false;
        }
    if (g_xfsz_replaced) {
        sigaction(SIGXFSZ, &g_previous_xfsz, nullptr);
        g_xfsz_replaced = false;
    }
}

// ---- names ----------------------------------------------------------------

// The directory part of a path with its slash ("" for the working directory).
std::string directory_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Fills bytes from the system's random source without waiting for it: false
// when it has none to give. WebAssembly's C library has getentropy only.
bool system_random(unsigned char* bytes, std::size_t n)
{
#ifdef __EMSCRIPTEN__
    return getentropy(bytes, n) == 0;
#else
    return getrandom(bytes, n, GRND_NONBLOCK) == static_cast<ssize_t>(n);
#endif
}

// Random letters and digits from the system; should it have none to give,
// from the clock, the process and a counter.
std::string random_part()
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::uint64_t counter = 0;
    unsigned char bytes[kRandomChars];
    if (!system_random(bytes, sizeof bytes)) {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        std::uint64_t x = mixed(static_cast<std::uint64_t>(ts.tv_nsec) ^
                                (static_cast<std::uint64_t>(ts.tv_sec) << 20) ^
                                (static_cast<std::uint64_t>(getpid()) << 40) ^ ++counter);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(x & 0xFF);
            x >>= 8;
        }
    }
    std::string part;
    for (unsigned char b : bytes)
        part.push_back(kAlphabet[b % (sizeof kAlphabet - 1)]);
    return part;
}

bool read_link(const std::string& path, std::string& to)
{
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buf.size()) {
            to.assign(buf.data(), static_cast<std::size_t>(n));
            return true;
        }
        buf.resize(buf.size() * 2);
    }
}

report_path::kind_t kind_of(mode_t mode)
{
    if (S_ISREG(mode))
        return report_path::regular;
    if (S_ISDIR(mode))
        return report_path::directory;
    if (S_ISFIFO(mode))
        return report_path::fifo;
    if (S_ISCHR(mode))
        return report_path::character_device;
    if (S_ISBLK(mode))
        return report_path::block_device;
    if (S_ISSOCK(mode))
        return report_path::socket;
    return report_path::other;
}

}  // namespace

report_path inspect_report_path(const std::string& name)
{
    report_path p;
    std::string path = name;
    for (int hops = 0;; ++hops) {
        struct stat st;
        // A path that cannot be looked at (a missing directory, no search
        // permission) is taken as missing: creating the file then fails with
        // the system's reason.
        if (lstat(path.c_str(), &st) != 0) {
            p.kind = report_path::missing;
            p.target = path;
            return p;
        }
        if (!S_ISLNK(st.st_mode)) {
            p.kind = kind_of(st.st_mode);
            p.target = path;
            return p;
        }
        p.through_link = true;
        std::string to;
        if (hops == kMaxLinkHops || !read_link(path, to)) {
            p.kind = report_path::link_loop;
            p.target = name;
            return p;
        }
        // A relative link is relative to the directory the link stands in.
        path = (!to.empty() && to[0] == '/') ? to : directory_of(path) + to;
    }
}

bool report_path_usable(const report_path& p)
{
    return p.kind == report_path::missing || p.kind == report_path::regular;
}

const char* report_path_kind_text(report_path::kind_t kind)
{
    switch (kind) {
    case report_path::missing: return "missing";
    case report_path::regular: return "a regular file";
    case report_path::directory: return "a directory";
    case report_path::fifo: return "a FIFO (named pipe)";
    case report_path::character_device: return "a character device";
    case report_path::block_device: return "a block device";
    case report_path::socket: return "a socket";
    case report_path::link_loop: return "a symbolic link that does not end in a file (a loop)";
    default: return "not a regular file";
    }
}

void remove_old_report(const std::string& name)
{
    const report_path p = inspect_report_path(name);
    if (p.kind == report_path::regular)
        unlink(p.target.c_str());
}

report_file::report_file(const std::string& name) : m_name(name) {}

report_file::~report_file()
{
    discard();
}

void report_file::fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
}

void report_file::write_failed(int error)
{
    fail(error);
}

std::string report_file::reason() const
{
    return std::strerror(m_error != 0 ? m_error : EIO);
}

int report_file::create()
{
    if (m_name.empty()) {
        fail(ENOENT);
        return 1;
    }
    const report_path p = inspect_report_path(m_name);
    if (!report_path_usable(p)) {
        fail(p.kind == report_path::directory ? EISDIR
             : p.kind == report_path::link_loop ? ELOOP : EINVAL);
        return 1;
    }
    const std::string directory = directory_of(p.target);
    signals_held held;
    if (g_owner == nullptr) {
        g_owner = this;
        install_handlers();
    }
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::string temp = directory + kTempPrefix + random_part() + kTempSuffix;
        if (temp.size() >= kPathRoom) {
            fail(ENAMETOOLONG);
            break;
        }
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fail(errno);
            break;
        }
        m_temp = temp;
        m_armed = true;
        if (g_owner == this) {
            std::memcpy(g_temp_path, temp.c_str(), temp.size() + 1);
            g_temp_armed = 1;
        }
        m_out = fdopen(fd, "wb");
        if (m_out == nullptr) {
            fail(errno);
            close(fd);
            break;
        }
        // A report is handed over in a few large pieces: written straight
        // through, each piece takes one system call, and no buffer is set up
        // (nor the file looked at to size one). A failed write is then seen
        // at the write itself.
        std::setvbuf(m_out, nullptr, _IONBF, 0);
        return 0;
    }
    if (m_error == 0)
        fail(EEXIST);
    discard();
    return 1;
}

int report_file::commit()
{
    if (!m_armed || m_out == nullptr) {
        fail(EBADF);
        return 1;
    }
    int closed = std::fclose(m_out);
    m_out = nullptr;
    if (closed != 0) {
        fail(errno);
        discard();
        return 1;
    }
    const report_path p = inspect_report_path(m_name);
    signals_held held;
    if (!report_path_usable(p) || rename(m_temp.c_str(), p.target.c_str()) != 0) {
        fail(report_path_usable(p) ? errno : EISDIR);
        discard();
        return 1;
    }
    m_armed = false;
    release_signals();
    return 0;
}

void report_file::discard()
{
    // Nothing left to remove or give back (the report is in place, or nothing
    // was created): the signals need not be held.
    if (m_out == nullptr && !m_armed && g_owner != this)
        return;
    signals_held held;
    if (m_out != nullptr) {
        std::fclose(m_out);
        m_out = nullptr;
    }
    if (m_armed) {
        unlink(m_temp.c_str());
        m_armed = false;
    }
    release_signals();
}

// Called with the ending signals blocked.
void report_file::release_signals()
{
    if (g_owner != this)
        return;
    g_temp_armed = 0;
    restore_handlers();
    g_owner = nullptr;
}
