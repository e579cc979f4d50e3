#pragma once
// The user's paper forms (name, width, height in tenths of a millimetre), shared by the CUPS
// queues and the PDF printer and kept in a small JSON file of the user's configuration. Every
// change is written at once (temporary file renamed over the old one). A store that cannot be
// read (not JSON, larger than 1 MiB, unreadable) lists no forms and refuses every change, so
// that it is never written over.
#include <QList>
#include <QString>

class FormStore {
public:
  struct Form {
    QString name;
    int width = 0;
    int height = 0;
  };

  explicit FormStore(QString path);
  // ~/.config/ZETRAX/forms.json (under Qt's test location when test mode is on).
  static QString defaultPath();

  QList<Form> forms() const;
  int indexOf(const QString &name) const;
  bool add(const QString &name, int width, int height);    // false when it exists
  bool update(const QString &name, int width, int height); // false when it does not
  bool remove(const QString &name);

private:
  // False when the file exists but cannot be read as a store; no file is an empty store.
  bool load(QList<Form> &forms) const;
  bool save(const QList<Form> &forms) const;
  QString path_;
};
