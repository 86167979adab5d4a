// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the writer check costs on 10,000 marked files of 1 KiB: each file looked at with the
// read lease (platform/writercheck.h: open, fstat, F_SETSIG, F_SETLEASE twice, close) in A, and
// with the open, fstat and close alone in B, the least any look at an opened file costs. The
// runs are paired and alternate in order (A B, B A, ...) over the same files, warm in the page
// cache; only the loop over the files is timed. Prints each pair, the median of the per-pair
// ratios and the check's cost per file, to set beside a command's own cost per file.
//
//   build/bench/writercheck_cost [--pairs N] [--files N] [--folder DIR]
//
// The files go to DIR (default: a temporary folder under $TMPDIR), which should be on the file
// system of interest.
#include "platform/writercheck.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace twh;

namespace {

struct File {
    std::string path;
    FileStamp stamp;
};

std::vector<File> writeFiles(const std::string& folder, int count)
{
    const std::string bytes(1024, 'w');
    std::vector<File> files;
    files.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string path = folder + "/f" + std::to_string(i);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::perror(path.c_str());
            std::exit(1);
        }
        ::close(fd);
        struct stat st {};
        ::lstat(path.c_str(), &st);
        files.push_back({path, FileStamp::of(st)});
    }
    return files;
}

// Seconds to look at every file, with the lease (the check) or with the open alone.
double run(const std::vector<File>& files, bool check)
{
    const auto start = std::chrono::steady_clock::now();
    for (const File& file : files) {
        if (check) {
            if (otherWriters(file.path, file.stamp).state != WriterState::None) {
                std::fprintf(stderr, "%s: open for writing, or not checkable\n", file.path.c_str());
                std::exit(1);
            }
            continue;
        }
        const int fd = ::open(file.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            std::perror(file.path.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int pairs = 7, count = 10000;
    std::string folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--pairs"))
            pairs = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--files"))
            count = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--folder"))
            folder = argv[i + 1];
    }
    QTemporaryDir tmp(folder.empty() ? QString() : QString::fromStdString(folder + "/writercheck-XXXXXX"));
    const std::string root = tmp.path().toStdString();
    const std::vector<File> files = writeFiles(root, count);
    run(files, false); // warms the page cache and the dentries
    std::vector<double> ratios, with, without;
    for (int p = 0; p < pairs; ++p) {
        double a = 0, b = 0;
        if (p % 2 == 0) {
            a = run(files, true);
            b = run(files, false);
        } else {
            b = run(files, false);
            a = run(files, true);
        }
        with.push_back(a);
        without.push_back(b);
        ratios.push_back(a / b);
        std::printf("pair %d: the check %.4f s, the open alone %.4f s, ratio %.3f\n", p + 1, a, b, a / b);
    }
    const double a = median(with), b = median(without);
    std::printf("median: the check %.4f s, the open alone %.4f s; median ratio %.3f (min %.3f, max %.3f); "
                "the check %.2f us a file, %.2f us more than the open alone\n",
                a, b, median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), a / count * 1e6, (a - b) / count * 1e6);
    return 0;
}
