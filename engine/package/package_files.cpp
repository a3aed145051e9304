/*
 * Reads a package from a folder or a zip archive into one PackageFiles, and writes such a set back
 * as an archive. Both readers pass each path through classify, which decides whether it belongs to
 * art, sounds or text, and then hand the bytes to store, which files them under that group.
 * Problems are collected as faults beside the files that could be read, so one bad file need not
 * end the reading. Size limits are shared by both ways in. Writing goes through an in-memory
 * libzip source that is read back once the archive is closed.
 */
#include "engine/package/package_files.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/package/manifest_text.h"

namespace engine {

using manifest_text::endsWith;
using manifest_text::isSafePath;

// Returns a copy of the text, or nothing when no file of that name was read; names are full paths
// inside the package.
std::optional<std::string> PackageFiles::text(const std::string& name) const {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

namespace {

// Discarding closes the archive without writing anything, which suits reading and the failure
// paths of writing. After a successful zip_close the pointer must be released, or the archive
// would be freed twice.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
// Drops one reference; libzip frees the source when the last one goes.
struct SourceFreer {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;
using ZipFilePtr = std::unique_ptr<zip_file_t, FileCloser>;

// Copies the message into a string, because the text may belong to the error and must be taken
// before zip_error_fini.
std::string zipMessage(zip_error_t* e) {
    const char* s = zip_error_strerror(e);
    return s ? s : "unknown error";
}

// Other marks a path that must not be stored.
enum class Folder { Art, Sounds, Text, Other };

// Where a file of a package belongs, by its path inside the package; *why says what is wrong
// with a file that belongs nowhere.
Folder classify(const std::string& path, std::string* why) {
    auto under = [&](const char* prefix, std::string* rest) {
        const std::string p = prefix;
        if (path.rfind(p, 0) != 0) return false;
        *rest = path.substr(p.size());
        return true;
    };
    std::string rest;
    if (under("art/", &rest)) {
        // The part after the prefix must be a path of plain names, so "art/../x.svg" is refused.
        // Extensions are matched with case.
        if (isSafePath(rest) && endsWith(rest, ".svg")) return Folder::Art;
        *why = "art/ holds SVG files (.svg) with plain names";
        return Folder::Other;
    }
    if (under("sounds/", &rest)) {
        if (isSafePath(rest) && (endsWith(rest, ".wav") || endsWith(rest, ".ogg"))) {
            return Folder::Sounds;
        }
        *why = "sounds/ holds .wav and .ogg files with plain names";
        return Folder::Other;
    }
    // Text files may sit in subfolders, but not under art/ or sounds/, since those prefixes have
    // returned above.
    if (isSafePath(path) && endsWith(path, ".txt")) return Folder::Text;
    *why = "not a file of a package (manifest .txt files, art/*.svg, sounds/*.wav|*.ogg)";
    return Folder::Other;
}

// Expects a folder and path that classify has matched: 4 and 7 are the lengths of "art/" and
// "sounds/", so "art/ui/button.svg" is kept as "ui/button.svg". Texts keep their whole path. An
// existing entry would be overwritten, so callers look for duplicates first where they can occur.
void store(PackageFiles& files, Folder folder, const std::string& path, Bytes bytes) {
    switch (folder) {
        case Folder::Art:
            files.art[path.substr(4)] = std::move(bytes);
            break;
        case Folder::Sounds:
            files.sounds[path.substr(7)] = std::move(bytes);
            break;
        case Folder::Text:
            files.texts[path] = std::string(bytes.begin(), bytes.end());
            break;
        case Folder::Other:
            break;
    }
}

}  // namespace

std::optional<Bytes> readWholeFile(const std::filesystem::path& file, uint64_t limit,
                                   std::string* error) {
    // Passing an error code makes these filesystem calls report failure through it instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        if (error) *error = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. The shift
    // turns bytes into MiB: 67108864 >> 20 is 64.
    if (size > limit) {
        if (error) *error = "is larger than " + std::to_string(limit >> 20) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(static_cast<size_t>(size));
    // A read that yields fewer bytes than the measured size also fails, so a file that shrinks in
    // between is not returned half filled.
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Reads the package's files below `root` into `files`, each named `prefix` + its path below
// root. False when the package grows larger than it may.
bool readFolderInto(PackageFiles& files, const std::filesystem::path& root,
                    const std::string& prefix, uint64_t& total) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path rel = it->path().lexically_relative(root);
        // The generic form uses '/' on every platform, which the prefix tests in classify rely on.
        const std::string name = prefix + rel.generic_string();
        if (rel.filename().string().rfind('.', 0) == 0) {  // hidden files and folders
            // Skipping the entry alone would still walk into a hidden folder.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::string why;
        const Folder where = classify(name, &why);
        if (where == Folder::Other) {
            // Other files beside the manifest (notes, sources of sounds) are not the package's.
            if (name.rfind("art/", 0) == 0 || name.rfind("sounds/", 0) == 0) {
                // Stray files are reported only inside art/ and sounds/, where a wrong type or
                // name is likely a mistake; elsewhere they are passed over.
                files.faults.push_back({name, 0, why});
            }
            continue;
        }
        // Can only happen when a second folder supplies sounds; the file read first is kept.
        if (where == Folder::Sounds && files.sounds.count(name.substr(7))) {
            files.faults.push_back(
                {name, 0, "is given twice (in the source and in " + root.string() + ")"});
            continue;
        }
        std::string error;
        auto bytes = readWholeFile(it->path(), PackageLimits::kMaxFileBytes, &error);
        if (!bytes) {
            files.faults.push_back({name, 0, error});
            continue;
        }
        // The caller owns this sum, so the limit covers both folders together.
        total += bytes->size();
        if (total > PackageLimits::kMaxTotalBytes) {
            files.faults.push_back({"", 0,
                                    "the package is larger than " +
                                        std::to_string(PackageLimits::kMaxTotalBytes >> 20) +
                                        " MiB"});
            return false;
        }
        store(files, where, name, std::move(*bytes));
    }
    // A listing error ends the loop and is recorded, but the files read so far stay and the result
    // is still true, since false is kept for the size limit.
    if (ec)
        files.faults.push_back({"", 0, root.string() + " cannot be listed (" + ec.message() + ")"});
    return true;
}

}  // namespace

// Reads the main folder first and the sounds folder second, so a sound in the source wins over one
// of the same name from outside.
PackageFiles readSourceFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& soundsFolder) {
    PackageFiles files;
    files.origin = folder.string();
    while (files.origin.size() > 1 && files.origin.back() == '/') files.origin.pop_back();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        files.faults.push_back({"", 0, "is not a package source folder"});
        return files;
    }
    uint64_t total = 0;
    // When the size limit is passed, the reading ends here without the check for a manifest, which
    // might simply not have been reached.
    if (!readFolderInto(files, folder, "", total)) return files;
    if (soundsFolder) {
        if (!std::filesystem::is_directory(*soundsFolder, ec)) {
            files.faults.push_back({"", 0, soundsFolder->string() + " is not a folder of sounds"});
        } else if (!readFolderInto(files, *soundsFolder, "sounds/", total)) {
            return files;
        }
    }
    if (!files.texts.count(kManifestFile)) {
        files.faults.push_back({kManifestFile, 0, "the package has no manifest.txt"});
    }
    return files;
}

// Faults that concern the whole archive end the reading through corrupt; those of a single entry
// are recorded and the loop moves on.
PackageFiles readArchive(std::span<const uint8_t> bytes, std::string origin) {
    PackageFiles files;
    files.origin = std::move(origin);
    // Moves the result out, with the entries and faults gathered so far, so it must be returned at
    // once and files not used afterwards.
    auto corrupt = [&](const std::string& why) {
        files.faults.push_back({"", 0, "the archive is truncated or corrupt (" + why + ")"});
        return std::move(files);
    };
    if (bytes.empty()) return corrupt("the file is empty");
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer. It reads straight from the caller's bytes, which
    // must stay valid until the archive is closed at the end of this function.
    zip_source_t* raw = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    if (!raw) {
        const std::string why = zipMessage(&ze);
        zip_error_fini(&ze);
        return corrupt(why);
    }
    // On success the archive owns the source. ZIP_CHECKCONS asks libzip for stricter consistency
    // checks when opening.
    ArchivePtr archive(zip_open_from_source(raw, ZIP_RDONLY | ZIP_CHECKCONS, &ze));
    if (!archive) {
        zip_source_free(raw);  // not taken by a failed open
        const std::string why = zipMessage(&ze);
        zip_error_fini(&ze);
        return corrupt(why);
    }
    zip_error_fini(&ze);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // A negative count is an error from libzip; testing it first keeps the cast from turning it
    // into a huge number.
    if (count < 0 || static_cast<uint64_t>(count) > PackageLimits::kMaxEntries) {
        return corrupt("too many entries");
    }
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // The valid bits say which fields libzip filled in; name and size are both needed below.
        if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            return corrupt("entry " + std::to_string(i) + " cannot be read");
        }
        const std::string name = st.name;
        if (!name.empty() && name.back() == '/') continue;  // folders
        std::string why;
        const Folder where = classify(name, &why);
        // Stricter than for a source folder: any file that fits no group is a fault here, as an
        // archive holds nothing but the package.
        if (where == Folder::Other) {
            files.faults.push_back({name, 0, why});
            continue;
        }
        // Compared with the size the archive states, before any memory is reserved for the entry.
        if (st.size > PackageLimits::kMaxFileBytes) {
            files.faults.push_back(
                {name, 0,
                 "is larger than " + std::to_string(PackageLimits::kMaxFileBytes >> 20) + " MiB"});
            continue;
        }
        // Counted from the stated sizes before unpacking. Exactly 512 MiB still passes, for
        // instance eight entries of 64 MiB. As each entry is limited above, the sum cannot
        // overflow.
        total += st.size;
        if (total > PackageLimits::kMaxTotalBytes) {
            return corrupt("the files add up to more than " +
                           std::to_string(PackageLimits::kMaxTotalBytes >> 20) + " MiB");
        }
        ZipFilePtr file(zip_fopen_index(archive.get(), index, 0));
        if (!file) {
            files.faults.push_back({name, 0,
                                    "cannot be read from the archive (" +
                                        std::string(zip_strerror(archive.get())) + ")"});
            continue;
        }
        Bytes data(static_cast<size_t>(st.size));
        zip_uint64_t got = 0;
        bool failed = false;
        // One zip_fread may return less than was asked for, so reading goes on until the stated
        // size is reached. A 0 before that means the entry is shorter than stated.
        while (got < st.size) {
            const zip_int64_t n = zip_fread(file.get(), data.data() + got, st.size - got);
            if (n <= 0) {
                failed = true;
                break;
            }
            got += static_cast<zip_uint64_t>(n);
        }
        uint8_t extra = 0;
        // Reading on to the end makes libzip check the stored checksum.
        if (!failed && zip_fread(file.get(), &extra, 1) != 0) failed = true;
        if (failed) {
            const char* msg = zip_file_strerror(file.get());
            files.faults.push_back({name, 0,
                                    "is truncated or corrupt in the archive (" +
                                        std::string(msg ? msg : "short read") + ")"});
            continue;
        }
        // Looks the entry up under the same key that store will use, so a second entry of one name
        // is reported and the first is kept.
        const bool known = where == Folder::Art      ? files.art.count(name.substr(4)) > 0
                           : where == Folder::Sounds ? files.sounds.count(name.substr(7)) > 0
                                                     : files.texts.count(name) > 0;
        if (known) {
            files.faults.push_back({name, 0, "is in the archive twice"});
            continue;
        }
        store(files, where, name, std::move(data));
    }
    if (!files.texts.count(kManifestFile)) {
        files.faults.push_back({kManifestFile, 0, "the package has no manifest.txt"});
    }
    return files;
}

// The total limit applies here to the packed file itself; readArchive applies it again to the
// unpacked sizes.
PackageFiles readPackageFile(const std::filesystem::path& file) {
    std::string error;
    auto bytes = readWholeFile(file, PackageLimits::kMaxTotalBytes, &error);
    if (!bytes) {
        PackageFiles files;
        files.origin = file.string();
        files.faults.push_back({"", 0, error});
        return files;
    }
    // The bytes outlive the call, as readArchive needs.
    return readArchive(*bytes, file.string());
}

// Takes the manifest text separately and does not write files.texts, so included .txt files do not
// reach the archive.
std::optional<Bytes> writeArchive(const std::string& manifest, const PackageFiles& files,
                                  std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Bytes> {
        if (error) *error = why;
        return std::nullopt;
    };
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* raw = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!raw) {
        const std::string why = zipMessage(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    // ZIP_TRUNCATE starts an empty archive, whatever the source holds.
    ArchivePtr archive(zip_open_from_source(raw, ZIP_TRUNCATE, &ze));
    if (!archive) {
        zip_source_free(raw);
        const std::string why = zipMessage(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    zip_error_fini(&ze);
    zip_source_keep(raw);  // our own reference, to read the bytes after the archive is closed
    SourcePtr buffer(raw);

    // The data is not copied: libzip reads it when the archive is closed, so the manifest and the
    // file bytes must stay unchanged until zip_close returns.
    auto add = [&](const std::string& name, const void* data, size_t size, bool compress) {
        zip_source_t* src = zip_source_buffer(archive.get(), data, size, 0);
        if (!src) return false;
        const zip_int64_t index =
            zip_file_add(archive.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive takes the source over only when adding succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // A fixed date and mode so that the same package always gives the same bytes.
        constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;  // 2020-01-01
        // The attributes hold a Unix mode in their upper 16 bits: a regular file with permissions
        // 644.
        return zip_set_file_compression(archive.get(), i, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                        compress ? 9 : 0) == 0 &&
               zip_file_set_dostime(archive.get(), i, 0, kDosDate, 0) == 0 &&
               zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX,
                                                0100644u << 16) == 0;
    };
    bool ok = add(kManifestFile, manifest.data(), manifest.size(), true);
    // Both maps iterate in name order, which keeps the order of entries the same for the same
    // files. Once ok is false, add is not called again, so the archive still holds the error of
    // the first failure.
    for (const auto& [name, bytes] : files.art) {
        ok = ok && add("art/" + name, bytes.data(), bytes.size(), true);
    }
    for (const auto& [name, bytes] : files.sounds) {
        // Ogg files are already compressed, so they are stored as they are; wav files are
        // deflated.
        ok = ok && add("sounds/" + name, bytes.data(), bytes.size(), !endsWith(name, ".ogg"));
    }
    if (!ok) return fail(zip_strerror(archive.get()));
    // The compressing and writing happen here. If it fails, the archive is still open and its
    // pointer discards it.
    if (zip_close(archive.get()) != 0) return fail(zip_strerror(archive.get()));
    archive.release();  // closed

    // Works only because of the reference kept above, as closing the archive gave up its own.
    if (zip_source_open(buffer.get()) != 0) return fail("cannot read the written archive");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        zip_source_close(buffer.get());
        return fail("cannot read the written archive");
    }
    Bytes out(static_cast<size_t>(st.size));
    const zip_int64_t n = zip_source_read(buffer.get(), out.data(), out.size());
    zip_source_close(buffer.get());
    // A short read counts as a failure, so a cut-off archive is not returned.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        return fail("cannot read the written archive");
    }
    return out;
}

}  // namespace engine
