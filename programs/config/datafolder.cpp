#include "programs/config/datafolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HoldsData(const fs::path& dir, const std::vector<std::string>& markers) {
  std::error_code error;
  for (const std::string& marker : markers)
    if (fs::exists(dir / marker, error)) return true;
  return false;
}

fs::path ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

// Copies the files below from into to, keeping files that exist already. The copies are the
// user's to change, whatever the permissions of the installed files.
bool CopyMissing(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  if (error) return false;
  const auto options = fs::directory_options::follow_directory_symlink |
                       fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator it(from, options, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    // Taken apart by its text: a folder linked in (the books of another package) is copied
    // under its own name, not the name of the folder the link points to.
    const fs::path target = to / it->path().lexically_relative(from);
    if (fs::exists(target, fileError)) continue;
    fs::create_directories(target.parent_path(), fileError);
    if (!fs::copy_file(it->path(), target, fileError)) continue;
    fs::permissions(target,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    fileError);
  }
  return !error;
}

}  // namespace

std::string UserDataFolder(const std::string& name) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return (fs::path(xdg) / name).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local/share" / name).string();
  return "";
}

bool EnterDataFolder(const DataFolderPlaces& places) {
  std::error_code error;
  if (HoldsData(fs::current_path(error), places.Markers)) return true;
  const fs::path programFolder = ProgramFolder();
  for (const std::string& place : places.Installed) {
    fs::path installed(place);
    if (installed.is_relative()) {
      if (programFolder.empty()) continue;
      installed = programFolder / installed;
    }
    if (!HoldsData(installed, places.Markers)) continue;
    const std::string user = UserDataFolder(places.UserFolder);
    if (user.empty() || !CopyMissing(fs::canonical(installed, error), user)) return false;
    fs::current_path(user, error);
    return !error;
  }
  return false;
}
