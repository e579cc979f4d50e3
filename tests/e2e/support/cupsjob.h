#pragma once
// What a private CUPS queue printed, as the end-to-end tests read it: the job's PDF written into
// the test's folder and read back with its pages and words.
#include "pdftext.h"
#include "privatecups.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

// The next job `queue` receives, written to `path` and read into `text`; a fatal failure when no
// job comes, it cannot be written or its PDF cannot be read.
inline void readCupsJob(PrivateCups &cups, const QString &queue, const QString &path,
                        PdfText &text) {
  const QByteArray job = cups.waitForJob(queue);
  ASSERT_FALSE(job.isEmpty());
  ASSERT_TRUE(writeBytes(path, job));
  text = readPdfText(path);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
}
