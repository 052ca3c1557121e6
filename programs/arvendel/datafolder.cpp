#include "programs/arvendel/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace {

bool HoldsData(const QDir& dir) {
  return dir.exists("books") || dir.exists("graf");
}

// Copies the files of from into to, keeping files that exist already (the user's own).
void CopyMissing(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + "/" + QDir(from).relativeFilePath(source);
    if (QFile::exists(target)) continue;
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(source, target);
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
  }
}

}  // namespace

bool EnterDataFolder() {
  if (HoldsData(QDir::current())) return true;
  // The shipped data next to the program (prefix/bin and prefix/share/arvendel), else where
  // the build was configured to install it.
  QStringList candidates = {QCoreApplication::applicationDirPath() + "/../share/arvendel"};
#ifdef ARVENDEL_INSTALLED_DATA
  candidates << QStringLiteral(ARVENDEL_INSTALLED_DATA);
#endif
  for (const QString& installed : candidates) {
    if (!HoldsData(QDir(installed))) continue;
    const QString user =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/arvendel";
    if (!QDir().mkpath(user)) return false;
    CopyMissing(QDir(installed).canonicalPath(), user);
    return QDir::setCurrent(user);
  }
  return false;
}
