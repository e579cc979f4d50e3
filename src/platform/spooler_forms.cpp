#include "platform/spooler_forms.h"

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
bool sizeOk(int w, int h) {
  return w >= MinSize && h >= MinSize && w <= MaxSize && h <= MaxSize;
}
} // namespace

FormStore::FormStore(QString path) : path_(std::move(path)) {}

QString FormStore::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/ZETRAX/forms.json");
}

QList<FormStore::Form> FormStore::forms() const {
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly) || f.size() > 1 << 20)
    return {};
  QList<Form> r;
  for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array()) {
    const QJsonObject o = v.toObject();
    Form form{o.value("name").toString(), o.value("width").toInt(), o.value("height").toInt()};
    if (!form.name.isEmpty() && sizeOk(form.width, form.height))
      r.append(form);
  }
  return r;
}

int FormStore::indexOf(const QString &name) const {
  const QList<Form> fs = forms();
  for (int i = 0; i < fs.size(); ++i)
    if (fs[i].name == name)
      return i;
  return -1;
}

bool FormStore::add(const QString &name, int width, int height) {
  QList<Form> fs = forms();
  if (name.isEmpty() || !sizeOk(width, height) || indexOf(name) >= 0)
    return false;
  fs.append({name, width, height});
  return save(fs);
}

bool FormStore::update(const QString &name, int width, int height) {
  QList<Form> fs = forms();
  const int i = indexOf(name);
  if (i < 0 || !sizeOk(width, height))
    return false;
  fs[i].width = width;
  fs[i].height = height;
  return save(fs);
}

bool FormStore::remove(const QString &name) {
  QList<Form> fs = forms();
  const int i = indexOf(name);
  if (i < 0)
    return false;
  fs.removeAt(i);
  return save(fs);
}

bool FormStore::save(const QList<Form> &fs) const {
  QJsonArray a;
  for (const Form &f : fs)
    a.append(QJsonObject{{"name", f.name}, {"width", f.width}, {"height", f.height}});
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile out(path_);
  return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(a).toJson()) >= 0 &&
         out.commit();
}
