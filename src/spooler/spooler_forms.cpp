#include "spooler/spooler_forms.h"

#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Forms outside these bounds (tenths of a millimetre) are refused on reading and writing.
constexpr int MinSize = 10;
constexpr int MaxSize = 32767;
// A store larger than this is not a store of paper forms; it is left alone.
constexpr qint64 MaxFileSize = 1 << 20;
bool sizeOk(int w, int h) {
  return w >= MinSize && h >= MinSize && w <= MaxSize && h <= MaxSize;
}
} // namespace

FormStore::FormStore(QString path) : path_(std::move(path)) {}

QString FormStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/ZETRAX/forms.json");
}

bool FormStore::load(QList<Form> &fs) const {
  fs.clear();
  // Without waiting and only from a regular file: a pipe or a device in its place must not
  // hold the printer list.
  QByteArray bytes;
  switch (regularfile::read(path_, MaxFileSize, bytes)) {
  case regularfile::Result::Missing:
    return true; // no forms yet
  case regularfile::Result::Failed:
    return false;
  case regularfile::Result::Read:
    break;
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray())
    return false;
  for (const QJsonValue &v : doc.array()) {
    const QJsonObject o = v.toObject();
    Form form{o.value("name").toString(), o.value("width").toInt(), o.value("height").toInt()};
    if (!form.name.isEmpty() && sizeOk(form.width, form.height))
      fs.append(form);
  }
  return true;
}

QList<FormStore::Form> FormStore::forms() const {
  QList<Form> fs;
  return load(fs) ? fs : QList<Form>();
}

namespace {
int find(const QList<FormStore::Form> &fs, const QString &name) {
  for (int i = 0; i < fs.size(); ++i)
    if (fs[i].name == name)
      return i;
  return -1;
}
} // namespace

int FormStore::indexOf(const QString &name) const {
  return find(forms(), name);
}

// A store that exists but cannot be read is never written over: the forms in it would be lost.
bool FormStore::add(const QString &name, int width, int height) {
  QList<Form> fs;
  if (name.isEmpty() || !sizeOk(width, height) || !load(fs) || find(fs, name) >= 0)
    return false;
  fs.append({name, width, height});
  return save(fs);
}

bool FormStore::update(const QString &name, int width, int height) {
  QList<Form> fs;
  if (!sizeOk(width, height) || !load(fs))
    return false;
  const int i = find(fs, name);
  if (i < 0)
    return false;
  fs[i].width = width;
  fs[i].height = height;
  return save(fs);
}

bool FormStore::remove(const QString &name) {
  QList<Form> fs;
  if (!load(fs))
    return false;
  const int i = find(fs, name);
  if (i < 0)
    return false;
  fs.removeAt(i);
  return save(fs);
}

bool FormStore::save(const QList<Form> &fs) const {
  QJsonArray a;
  for (const Form &f : fs)
    a.append(QJsonObject{{"name", f.name}, {"width", f.width}, {"height", f.height}});
  const QByteArray bytes = QJsonDocument(a).toJson();
  if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
    return false;
  // Done only when every byte is written and the new file has replaced the old one; a short
  // write (a full disk) leaves the old file as it was. The flush is checked here: a commit that
  // has to flush the last bytes itself does not notice when they fail, and would put a cut-off
  // file in place of the old one.
  QSaveFile out(path_);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush() &&
         out.commit();
}
