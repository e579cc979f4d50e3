#pragma once
// One record for a ready layout, as the end-to-end tests print it.
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// `record` written to `path` as the job's only record, without a header line, its columns 1 to 6
// read by items 1 to 6 (郵便番号, 住所 twice, 会社名, 部署 and 氏名 on the ready layouts); a fatal
// failure when the file or the settings cannot be written.
inline void writeReadyRecord(const QString &path, const QStringList &record) {
  CsvName = path;
  ASSERT_TRUE(writeBytes(CsvName, (record.join(u',') + QStringLiteral("\r\n")).toUtf8()));
  CsvFld.fill(-1);
  for (int n = 1; n <= 6; ++n)
    CsvFld[n] = n;
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());
}
