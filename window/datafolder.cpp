/*
 * Makes the current directory one that holds the program's data, so that relative paths such as
 * "books" work. A current directory with data is kept; otherwise, if the build names an installed
 * data folder, its files are copied to a per-user folder, which becomes current.
 */
#include "window/datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace {

// Either folder is enough to count as data.
bool HoldsData(const QDir& dir) {
  return dir.exists("books") || dir.exists("graf");
}

// Copies the files of from into to, keeping files that exist already (the user's own).
void CopyMissing(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    // The path below from is kept: books/a.obk in from becomes books/a.obk in to.
    const QString target = to + "/" + QDir(from).relativeFilePath(source);
    if (QFile::exists(target)) continue;
    // QFile::copy does not create missing folders, so the target's folder is made first.
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(source, target);
    // A copy takes over the source's permissions, and installed files may be read-only; the user
    // must be able to write their own copy.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
  }
}

}  // namespace

bool EnterDataFolder() {
  if (HoldsData(QDir::current())) return true;
#ifdef ARVENDEL_INSTALLED_DATA
  const QString installed = QStringLiteral(ARVENDEL_INSTALLED_DATA);
  if (!HoldsData(QDir(installed))) return false;
  const QString user =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/arvendel";
  // mkpath also succeeds when the folder already exists, as on later starts.
  if (!QDir().mkpath(user)) return false;
  CopyMissing(installed, user);
  return QDir::setCurrent(user);
#else
  return false;
#endif
}
