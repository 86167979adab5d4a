// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floors that Twinhound's figures are set beside: what the kernel does at least for a walk
// and for the reads a scan asks, done as plainly as the machine allows.
//
//   floor walk [-j N] DIR...   N threads take folders from one shared queue, list each with
//                              getdents64 and fstatat every entry relative to the folder's own
//                              descriptor (never following a link), and queue the sub-folders
//                              opened with openat. Prints the regular files and their bytes.
//   floor read [-j N] LIST     N threads take the lines of LIST in turn and read them with one
//                              reused 1 MiB buffer each: a line is PATH (the whole file) or
//                              PATH<TAB>OFFSET<TAB>LENGTH (a byte range of it). Prints the bytes.
//
// Both start all N threads at once and share nothing but the queue: no records, no sort, no
// order. -j defaults to the processors this process may run on.

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

unsigned processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

struct LinuxDirent64 {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

// Folders waiting to be listed, as open descriptors; the walk ends when the queue is empty and
// no thread is listing a folder (which could queue more).
class FolderQueue {
public:
    void push(int fd)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_folders.push_back(fd);
        }
        m_cv.notify_one();
    }
    // -1 once the walk is over.
    int pop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_cv.wait(lock, [&] { return !m_folders.empty() || m_waiting == m_threads; });
        if (m_folders.empty()) {
            m_cv.notify_all();
            return -1;
        }
        --m_waiting;
        const int fd = m_folders.front();
        m_folders.pop_front();
        return fd;
    }
    void setThreads(unsigned n) { m_threads = n; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<int> m_folders;
    unsigned m_waiting = 0;
    unsigned m_threads = 1;
};

int walk(unsigned threads, const std::vector<std::string>& roots)
{
    FolderQueue queue;
    queue.setThreads(threads);
    for (const std::string& root : roots) {
        const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(root.c_str());
            return 1;
        }
        queue.push(fd);
    }
    std::atomic<std::uint64_t> files{0}, bytes{0};
    const auto worker = [&] {
        std::vector<char> buffer(64 * 1024);
        std::uint64_t myFiles = 0, myBytes = 0;
        for (int dir; (dir = queue.pop()) >= 0;) {
            for (;;) {
                const long n = syscall(SYS_getdents64, dir, buffer.data(), buffer.size());
                if (n <= 0)
                    break;
                for (long at = 0; at < n;) {
                    const auto* d = reinterpret_cast<const LinuxDirent64*>(buffer.data() + at);
                    at += d->reclen;
                    const char* name = d->name;
                    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                        continue;
                    struct stat st;
                    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                        continue;
                    if (S_ISREG(st.st_mode)) {
                        ++myFiles;
                        myBytes += static_cast<std::uint64_t>(st.st_size);
                    } else if (S_ISDIR(st.st_mode)) {
                        const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                        if (sub >= 0)
                            queue.push(sub);
                    }
                }
            }
            close(dir);
        }
        files += myFiles;
        bytes += myBytes;
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    std::printf("%llu files, %llu bytes\n", static_cast<unsigned long long>(files.load()),
                static_cast<unsigned long long>(bytes.load()));
    return 0;
}

struct Range {
    std::string path;
    std::uint64_t offset = 0;
    std::uint64_t length = UINT64_MAX; // to the end
};

int read(unsigned threads, const char* listPath)
{
    std::ifstream list(listPath);
    if (!list) {
        std::perror(listPath);
        return 1;
    }
    std::vector<Range> ranges;
    for (std::string line; std::getline(list, line);) {
        if (line.empty())
            continue;
        Range r;
        const std::size_t tab = line.find('\t');
        r.path = line.substr(0, tab);
        if (tab != std::string::npos) {
            const std::size_t tab2 = line.find('\t', tab + 1);
            r.offset = std::strtoull(line.c_str() + tab + 1, nullptr, 10);
            if (tab2 != std::string::npos)
                r.length = std::strtoull(line.c_str() + tab2 + 1, nullptr, 10);
        }
        ranges.push_back(std::move(r));
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> total{0};
    const auto worker = [&] {
        const std::size_t size = 1 << 20;
        std::unique_ptr<char[]> buffer(new char[size]);
        std::uint64_t mine = 0;
        for (std::size_t i; (i = next.fetch_add(1)) < ranges.size();) {
            const Range& r = ranges[i];
            const int fd = open(r.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0)
                continue;
            std::uint64_t at = r.offset, left = r.length;
            while (left > 0) {
                const std::size_t asked = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
                const ssize_t n = pread(fd, buffer.get(), asked, static_cast<off_t>(at));
                if (n <= 0)
                    break;
                at += static_cast<std::uint64_t>(n);
                left -= static_cast<std::uint64_t>(n);
                mine += static_cast<std::uint64_t>(n);
                if (static_cast<std::size_t>(n) < asked)
                    break; // a short read is the end of the file
            }
            close(fd);
        }
        total += mine;
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    std::printf("%zu ranges, %llu bytes\n", ranges.size(), static_cast<unsigned long long>(total.load()));
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: floor walk [-j N] DIR...\n       floor read [-j N] LIST\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string mode = argv[1];
    unsigned threads = processors();
    int first = 2;
    if (std::strcmp(argv[first], "-j") == 0 && first + 1 < argc) {
        threads = static_cast<unsigned>(std::max(1, std::atoi(argv[first + 1])));
        first += 2;
    }
    if (first >= argc)
        return usage();
    if (mode == "walk")
        return walk(threads, std::vector<std::string>(argv + first, argv + argc));
    if (mode == "read" && first + 1 == argc)
        return read(threads, argv[first]);
    return usage();
}
