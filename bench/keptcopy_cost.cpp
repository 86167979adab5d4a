// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the kept-copy check costs a removing command: 10,000 marked duplicates of 100 KiB
// deleted for good and sent to the Trash, each run once with the check (every marked file and
// its kept copy read and compared) and once without it (the same plan with every group taken
// as confirmed whole, so only the stamp checks and the removal remain). The runs are paired and
// alternate in order (A B, B A, ...), each on freshly written marked files; only executePlan
// is timed. Prints each pair and the median of the per-pair ratios.
//
//   build/bench/keptcopy_cost [--pairs N] [--files N] [--kib N] [--group N] [--folder DIR]
//
// --group is the size of a group: 2 (one kept copy per marked file, the default) or more (one
// kept copy read once for the group's other members). The files go to DIR (default: a
// temporary folder under $TMPDIR), which should be on the file system of interest; the Trash
// is a temporary data folder beside them, on the same file system.
#include "results/fileoperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace twh;

namespace {

struct Options {
    int pairs = 5;
    int files = 10000;
    int kib = 100;
    int group = 2;
    std::string folder;
};

void writeFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ::close(fd);
}

void removeTree(const std::string& path)
{
    ::nftw(
        path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// Groups of `group` files with the same bytes per group (the group's number in the first
// bytes): the first member is kept, the others are marked. The kept files are written once.
struct Corpus {
    std::string root;
    int groups = 0;
    int group = 2;
    std::vector<std::string> contents;

    std::string path(int g, int member) const
    {
        return root + "/g" + std::to_string(g / 100) + "/" + std::to_string(g) + "-" +
               std::to_string(member) + ".bin";
    }
    void writeKept() const
    {
        for (int g = 0; g < groups; ++g) {
            ::mkdir((root + "/g" + std::to_string(g / 100)).c_str(), 0755);
            writeFile(path(g, 0), contents[static_cast<std::size_t>(g)]);
        }
    }
    void writeMarked() const
    {
        for (int g = 0; g < groups; ++g)
            for (int m = 1; m < group; ++m)
                writeFile(path(g, m), contents[static_cast<std::size_t>(g)]);
    }
    FileStamp stampOf(const std::string& p) const
    {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        return FileStamp::of(st);
    }
    FileOperationPlan plan(FileOperationKind kind, bool check) const
    {
        FileOperationPlan plan;
        plan.kind = kind;
        for (int g = 0; g < groups; ++g) {
            const auto number = static_cast<std::uint32_t>(g + 1);
            for (int m = 1; m < group; ++m)
                plan.files.push_back(PlannedFile{path(g, m), stampOf(path(g, m)), number, 0});
            if (check)
                plan.kept[number].push_back(SeenFile{path(g, 0), stampOf(path(g, 0))});
            else
                plan.wholeGroups.insert(number);
        }
        return plan;
    }
};

double runOnce(const Corpus& corpus, FileOperationKind kind, bool check, const std::string& dataHome)
{
    corpus.writeMarked();
    removeTree(dataHome + "/Trash");
    const FileOperationPlan plan = corpus.plan(kind, check);
    NullHost host;
    Trash trash(dataHome);
    const auto start = std::chrono::steady_clock::now();
    const FileOperationReport report = executePlan(plan, host, trash);
    const auto end = std::chrono::steady_clock::now();
    if (report.done != plan.files.size()) {
        std::fprintf(stderr, "%zu of %zu files were not removed, the first: %s: %s\n", report.failed.size(),
                     plan.files.size(), report.failed.empty() ? "" : report.failed[0].path.c_str(),
                     report.failed.empty() ? "" : report.failed[0].reason.toUtf8().constData());
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--pairs")
            options.pairs = std::atoi(argv[i + 1]);
        else if (key == "--files")
            options.files = std::atoi(argv[i + 1]);
        else if (key == "--kib")
            options.kib = std::atoi(argv[i + 1]);
        else if (key == "--group")
            options.group = std::max(2, std::atoi(argv[i + 1]));
        else if (key == "--folder")
            options.folder = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 1;
        }
    }
    QTemporaryDir temporary(options.folder.empty() ? QDir::tempPath() + QStringLiteral("/twh-keptcopy-XXXXXX")
                                                   : QString::fromLocal8Bit(options.folder.c_str()) +
                                                         QStringLiteral("/twh-keptcopy-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const std::string root = temporary.path().toStdString();
    Corpus corpus;
    corpus.root = root + "/files";
    corpus.group = options.group;
    corpus.groups = options.files / (options.group - 1);
    ::mkdir(corpus.root.c_str(), 0755);
    const std::size_t bytes = static_cast<std::size_t>(options.kib) * 1024;
    for (int g = 0; g < corpus.groups; ++g) {
        std::string content(bytes, static_cast<char>('a' + g % 26));
        const std::string tag = std::to_string(g);
        std::memcpy(content.data(), tag.data(), std::min(tag.size(), content.size()));
        corpus.contents.push_back(std::move(content));
    }
    corpus.writeKept();
    const std::string dataHome = root + "/data";

    std::printf("%d marked files of %d KiB in groups of %d, %d pairs\n", corpus.groups * (options.group - 1),
                options.kib, options.group, options.pairs);
    for (const FileOperationKind kind : {FileOperationKind::DeletePermanently, FileOperationKind::Trash}) {
        const char* name = kind == FileOperationKind::Trash ? "Trash" : "Delete";
        std::vector<double> ratios, with, without;
        for (int p = 0; p < options.pairs; ++p) {
            double a = 0, b = 0;
            if (p % 2 == 0) {
                a = runOnce(corpus, kind, true, dataHome);
                b = runOnce(corpus, kind, false, dataHome);
            } else {
                b = runOnce(corpus, kind, false, dataHome);
                a = runOnce(corpus, kind, true, dataHome);
            }
            with.push_back(a);
            without.push_back(b);
            ratios.push_back(a / b);
            std::printf("%-6s pair %d: with the check %.3f s, without %.3f s, ratio %.2f\n", name, p + 1, a,
                        b, a / b);
        }
        std::printf(
            "%-6s median: with %.3f s, without %.3f s; median of the pair ratios %.2f (min %.2f, max %.2f)\n",
            name, median(with), median(without), median(ratios),
            *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    }
    return 0;
}
