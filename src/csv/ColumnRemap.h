#pragma once
// The column mapping carried over to another file with a header line: each item keeps the column
// of the same name, wherever that column now stands. No window.
#include <QStringList>

#include <vector>

struct TColumnRemap {
  // Per box, in the order given: the new 1-based column, 0 for no column, -1 for nothing chosen.
  std::vector<int> choices;
  // The previous columns chosen that the new header lacks, each named once, in box order. A
  // column without a name is named by its place ("3列目").
  QStringList vanished;
};

// `oldNames` and `newNames` are the header fields (column 1 first); `choices` the boxes'
// previous choices (1-based column, 0 none, -1 nothing chosen). A name is compared with blanks
// cut from both ends; the k-th column of a name goes to the k-th column of that name. Boxes
// whose column vanished get 0; 0 and -1 stay as they are.
TColumnRemap remapColumns(const QStringList &oldNames, const std::vector<int> &choices,
                          const QStringList &newNames);
