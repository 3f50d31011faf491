// checked_writes.h - GDAL's writes to an output file, each checked, so that a failed one is seen
// at once with the system's reason even where a driver does not look at what its writes return.
#pragma once

#include <memory>
#include <string>

namespace norvane::gis {

// While it lives, GDAL reaches the file at path (and the side files that share its name up to
// the extension) through GdalPath(), a path of a GDAL file system of this program's own that
// writes with the system's calls and keeps the first failure. Unchecked, GdalPath() is path
// itself: for SQLite's files (GeoPackage), which check their own writes and name their journals
// after the real path.
class CheckedWrites {
  public:
    explicit CheckedWrites(const std::string& path, bool checked = true);
    ~CheckedWrites();
    CheckedWrites(const CheckedWrites&) = delete;
    CheckedWrites& operator=(const CheckedWrites&) = delete;

    // The name to hand to GDAL's drivers for path.
    const std::string& GdalPath() const noexcept { return Gdal; }
    // The errno of the first write, flush or truncation that failed on any of the files, or 0.
    int Failure() const noexcept;

    struct Record;

  private:
    std::string Gdal;
    std::shared_ptr<Record> Failures;
};

} // namespace norvane::gis
