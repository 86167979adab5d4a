// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/picturesearch.h"

#include "engine/cachedpicturehashes.h"
#include "engine/digestcache/digestcache.h"
#include "engine/digestcachehandle.h"
#include "engine/picturegroups.h"
#include "engine/picturehash.h"
#include "engine/stages.h"
#include "platform/bytecompare.h"
#include "platform/cpucount.h"
#include "platform/regularfile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace twh {

namespace {

// What the decoding found of one candidate.
struct Hashed {
    enum class State : std::uint8_t { Pending, Hashed, Plain, Failed };
    std::uint64_t hash = 0;
    std::uint64_t centre = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::array<char, 8> format{}; // NUL-padded; the decoders' names are short
    std::uint8_t mean = 0;
    State state = State::Pending;
    ScanProblem::Kind problem = ScanProblem::Kind::Unreadable;
    bool reused = false;
    int error = 0;
};

std::string lowerSuffix(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    std::string suffix = name.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return suffix;
}

void setFormat(Hashed& out, const std::string& format)
{
    std::memcpy(out.format.data(), format.data(), std::min(format.size(), out.format.size() - 1));
}

std::string formatOf(const Hashed& h)
{
    return std::string(h.format.data(), strnlen(h.format.data(), h.format.size()));
}

// Takes the picture's hash from the store; false when it holds none for the file's stamp.
bool takeStored(const FileRecord& record, PictureHashStore& store, Hashed& out)
{
    PictureHashStore::Entry entry;
    if (!record.stamp.known() || !store.find(record.stamp, entry))
        return false;
    out.hash = entry.hash;
    out.centre = entry.centre;
    out.mean = entry.mean;
    out.width = entry.width;
    out.height = entry.height;
    setFormat(out, entry.format);
    out.reused = true;
    out.state = entry.plain ? Hashed::State::Plain : Hashed::State::Hashed;
    return true;
}

void hashOne(const FileTable& files, std::int64_t position, const PictureDecoder& decoder,
             PictureHashStore* store, DecodedPicture& scratch, Hashed& out)
{
    const FileRecord& record = files.at(position);
    RegularFile file;
    if (!file.open(files.fullPath(position), record.stamp)) {
        out.state = Hashed::State::Failed;
        if (file.changed()) {
            out.problem = ScanProblem::Kind::Changed;
        } else {
            const ScanProblem problem = problemFromError({}, file.error());
            out.problem = problem.kind;
            out.error = problem.error;
        }
        return;
    }
    std::string error;
    if (!decoder.decode(file, scratch, error) || scratch.width <= 0 || scratch.height <= 0) {
        out.state = Hashed::State::Failed;
        out.problem = ScanProblem::Kind::NotAPicture;
        return;
    }
    const std::int64_t verifiedAt = store != nullptr ? store->now() : 0;
    if (!file.unchanged()) {
        out.state = Hashed::State::Failed;
        out.problem = ScanProblem::Kind::Changed;
        return;
    }
    const bool plain = isPlainPicture(scratch);
    out.hash = plain ? 0 : dctHash(scratch);
    out.centre = plain ? 0 : centreHash(scratch);
    out.mean = meanLuminance(scratch);
    out.width = static_cast<std::uint32_t>(scratch.width);
    out.height = static_cast<std::uint32_t>(scratch.height);
    setFormat(out, scratch.format);
    out.state = plain ? Hashed::State::Plain : Hashed::State::Hashed;
    if (store != nullptr && record.stamp.known())
        store->store(record.stamp,
                     PictureHashStore::Entry{out.hash, out.centre, out.width, out.height, out.mean,
                                             scratch.format, plain},
                     verifiedAt);
}

// Decodes and hashes the candidates on reader threads while this thread yields and shows the
// count done. Returns false when cancelled.
bool hashAll(const FileTable& files, const std::vector<std::int64_t>& candidates,
             const PictureDecoder& decoder, PictureHashStore* store, ScanHost& host,
             std::vector<Hashed>& hashed)
{
    hashed.assign(candidates.size(), Hashed{});
    Yielder yielder(host);
    const auto total = static_cast<std::int64_t>(candidates.size());
    const auto show = [&](std::int64_t now) {
        host.setScanStatus({ScanStatus::Step::HashingPictures, now, total, {}, {}});
        host.setProgress({ScanProgress::Stage::Comparing, now, total});
    };
    // The stored hashes first, on this thread (a few microseconds each): the decoding threads
    // are started for the pictures left, none on a rescan of unchanged pictures.
    std::vector<std::size_t> toDecode;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (store == nullptr || !takeStored(files.at(candidates[i]), *store, hashed[i]))
            toDecode.push_back(i);
        if (i % 256 == 0) {
            yielder.yield([&] { show(static_cast<std::int64_t>(i + 1 - toDecode.size())); });
            if (host.cancelRequested())
                return false;
        }
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{static_cast<std::int64_t>(candidates.size() - toDecode.size())};
    const unsigned threads =
        static_cast<unsigned>(std::min<std::size_t>(toDecode.size(), std::max(1u, usableCores())));
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            DecodedPicture scratch;
            for (;;) {
                const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
                if (k >= toDecode.size() || host.cancelRequested())
                    return;
                const std::size_t i = toDecode[k];
                hashOne(files, candidates[i], decoder, store, scratch, hashed[i]);
                done.fetch_add(1, std::memory_order_release);
            }
        });
    for (;;) {
        const std::int64_t now = done.load(std::memory_order_acquire);
        const bool finished = now >= total;
        yielder.yield([&] { show(now); });
        if (finished || host.cancelRequested())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::thread& worker : workers)
        worker.join();
    return !host.cancelRequested();
}

// Whether two files the walk saw are byte for byte equal now.
bool identicalFiles(const std::string& a, const FileStamp& stampA, const std::string& b,
                    const FileStamp& stampB)
{
    RegularFile first;
    RegularFile second;
    if (!first.open(a, stampA) || !second.open(b, stampB) || first.size() != second.size())
        return false;
    if (first.stamp().identity == second.stamp().identity)
        return false; // one file under two names: no copy
    RegularFileReader readerA(first);
    RegularFileReader readerB(second);
    ChunkBuffer buffer;
    return compareTwo(readerA, readerB, buffer) == 1;
}

} // namespace

PictureOutcome runPictureScan(const SearchRequest& request, Similarity similarity,
                              const PictureDecoder& decoder, ScanHost& host, DigestCacheHandle* handle)
{
    host.resetCancel();
    PictureOutcome out;
    ScanOutcome& scan = out.scan;
    // The walk takes the files as for a content method: the zero-size listing's walk would keep
    // only empty files.
    SearchRequest walk = request;
    walk.options.method = Method::ByteToByte;
    // A cache not open yet is opened (its schema read, then it prunes) while the walk runs.
    if (!request.options.useDigestCache)
        handle = nullptr;
    std::future<std::unique_ptr<CachedPictureHashes>> opening;
    if (handle != nullptr)
        opening = std::async(std::launch::async, [handle] {
            DigestCache& opened = handle->get();
            return opened.enabled() ? std::make_unique<CachedPictureHashes>(opened) : nullptr;
        });
    CollectedFiles collected = collectFiles(walk, host);
    DigestCache* cache = handle != nullptr ? &handle->get() : nullptr;
    const std::unique_ptr<CachedPictureHashes> cached = opening.valid() ? opening.get() : nullptr;
    PictureHashStore* store = cached.get();
    // What the cache has to say, on every way out.
    const auto noteCache = [&] {
        if (cache != nullptr)
            scan.cacheNote = cache->takeMessage();
    };
    scan.filesFound = collected.filesFound;
    scan.foldersFound = collected.foldersFound;
    scan.problems = std::move(collected.problems);
    scan.protectedLocations = std::move(collected.protectedLocations);
    if (collected.filesFound == 0 || collected.cancelled) {
        scan.cancelled = host.cancelRequested();
        noteCache();
        return out;
    }
    const FileTable& files = collected.files;

    const std::vector<std::string> suffixes = decoder.suffixes();
    std::vector<std::int64_t> candidates;
    for (std::int64_t p = 1; p <= files.Count(); ++p) {
        const FileRecord& record = files.at(p);
        if (record.size == 0)
            continue;
        const std::string suffix = lowerSuffix(record.name);
        if (!suffix.empty() && std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end())
            candidates.push_back(p);
    }
    if (cached && !candidates.empty()) {
        // The entries of the candidates' sizes are read into memory at once, not asked for one
        // by one.
        const auto [smallest, largest] =
            std::minmax_element(candidates.begin(), candidates.end(), [&](std::int64_t a, std::int64_t b) {
                return files.at(a).size < files.at(b).size;
            });
        cached->preload(files.at(*smallest).size, files.at(*largest).size, candidates.size());
    }
    if (store != nullptr) {
        std::uint64_t lastDevice = 0;
        bool any = false;
        for (const std::int64_t p : candidates) {
            const std::uint64_t device = files.at(p).stamp.identity.device;
            if (!any || device != lastDevice)
                store->learnDevice(device, files.fullPath(p));
            lastDevice = device;
            any = true;
        }
    }
    std::vector<Hashed> hashed;
    if (!hashAll(files, candidates, decoder, store, host, hashed)) {
        scan.cancelled = true;
        noteCache();
        return out;
    }
    if (cached)
        cached->flush();

    // The hashed pictures, in table order; the failures become problems in the same order, told
    // to the host as the decoding ends.
    const std::size_t walkProblems = scan.problems.size();
    std::vector<PictureKey> keys;
    std::vector<std::size_t> keyCandidate;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Hashed& h = hashed[i];
        if (h.state == Hashed::State::Plain) {
            ++out.plainPictures;
            ++(h.reused ? out.hashesReused : out.picturesHashed);
            continue;
        }
        if (h.state != Hashed::State::Hashed) {
            ScanProblem problem;
            problem.path = files.fullPath(candidates[i]);
            problem.kind = h.problem;
            problem.error = h.error;
            scan.problems.push_back(std::move(problem));
            continue;
        }
        ++(h.reused ? out.hashesReused : out.picturesHashed);
        keys.push_back(PictureKey{h.hash, std::uint64_t{h.width} * h.height, files.at(candidates[i]).size,
                                  h.centre, h.mean});
        keyCandidate.push_back(i);
    }
    for (std::size_t k = walkProblems; k < scan.problems.size(); ++k)
        host.problemFound(scan.problems[k]);
    std::vector<PictureGroup> groups =
        groupPictures(keys, maxDistance(similarity), maxCentreDistance(similarity));

    // The groups as the result loading takes them, with what the rows need beside them.
    ResultTable table;
    table.folders = files.folders();
    // Reserved whole: grown by doubling, the tables held up to twice their rows at the search's
    // peak, which comes while the rows are loaded from them.
    std::size_t rowCount = 0;
    for (const PictureGroup& group : groups)
        rowCount += 1 + group.members.size();
    table.entries.reserve(rowCount);
    table.pictures.reserve(rowCount);
    table.groups.reserve(groups.size());
    const auto addEntry = [&](std::size_t key, int distance, bool isReference) {
        const std::size_t c = keyCandidate[key];
        const FileRecord& record = files.at(candidates[c]);
        ResultEntry entry;
        entry.size = record.size;
        entry.name = record.name;
        entry.folder = record.folder;
        entry.stamp = record.stamp;
        entry.reference = record.reference;
        table.entries.push_back(std::move(entry));
        table.pictures.push_back(PictureInfo{hashed[c].width, hashed[c].height, formatOf(hashed[c]), distance,
                                             isReference, false});
    };
    for (const PictureGroup& group : groups) {
        addEntry(group.reference, 0, true);
        for (const PictureMember& member : group.members)
            addEntry(member.index, member.distance, false);
        table.closeGroup(GroupKey{files.at(candidates[keyCandidate[group.reference]]).size, {}});
    }
    // The hashes, keys and groups are in the table now: they go before the rows are loaded from
    // it, the search's peak of memory.
    hashed = {};
    keys = {};
    keyCandidate = {};
    candidates = {};
    groups = {};
    const std::size_t stageProblems = scan.problems.size();
    // The rows take the entries' names; the table goes with the call.
    scan.results = LoadResults(std::move(table), host, &scan.problems);
    for (std::size_t k = stageProblems; k < scan.problems.size(); ++k)
        host.problemFound(scan.problems[k]);
    scan.results.similarPictures = true;
    if (scan.results.pictures)
        out.pictures = *scan.results.pictures;
    // Byte copies of the reference, among the members of its size.
    std::size_t groupStart = 0;
    const auto& rows = scan.results.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0 && rows[r].group != rows[r - 1].group)
            groupStart = r;
        if (r == groupStart || !out.pictures[groupStart].isReference || rows[r].size != rows[groupStart].size)
            continue;
        out.pictures[r].identical =
            identicalFiles(scan.results.fullPath(rows[groupStart]), rows[groupStart].stamp,
                           scan.results.fullPath(rows[r]), rows[r].stamp);
    }
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r].group == rows[r - 1].group)
            ++scan.duplicateCount;
    scan.results.pictures = std::make_shared<const std::vector<PictureInfo>>(out.pictures);
    scan.stageRan = true;
    scan.cancelled = host.cancelRequested();
    noteCache();
    return out;
}

} // namespace twh
