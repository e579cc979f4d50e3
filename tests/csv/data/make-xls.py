#!/usr/bin/python3
"""Writes the Excel 97-2003 workbooks (.xls) of the tests into the folder given: made here, with
Debian's python3-xlwt, so that the cases are plain to read and no binary is kept in the tree."""
import datetime
import sys

import xlwt

out = sys.argv[1]

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("住所録")
for c, name in enumerate(["氏名", "郵便番号", "住所1", "電話", "誕生日", "金額"]):
    sheet.write(0, c, name)
date = xlwt.easyxf(num_format_str="yyyy/m/d")
rows = [
    ["山田　太郎", 1000005, "東京都千代田区丸の内1-1", "03-1234-5678", datetime.date(1980, 4, 1), 1.5],
    ["佐藤　花子", "0600001", "北海道札幌市中央区北一条西", 9012345678, None, -2],
]
for r, row in enumerate(rows, start=1):
    for c, value in enumerate(row):
        if value is None:
            continue
        if isinstance(value, datetime.date):
            sheet.write(r, c, value, date)
        else:
            sheet.write(r, c, value)
# An empty row, then a row with a gap.
sheet.write(4, 0, "鈴木　一郎")
sheet.write(4, 2, "大阪府大阪市")
second = book.add_sheet("旧住所録")
second.write(0, 0, "old")
book.save(out + "/book.xls")
