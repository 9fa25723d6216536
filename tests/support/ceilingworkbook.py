# Writes an .xlsx workbook of one sheet far beyond what any task or database
# workbook holds, with true sizes in its package:
#   python3 ceilingworkbook.py PATH KIND
# KIND: blanks (a sheet unpacking to 250 MB of blanks), longtext (a 200 MB
# text in B1), rows (a million rows), celltext (a cell text of 2,000 characters),
# odsrepeat (an .ods whose one row of 1,000 values stands 100,000 times).
# The workbook tests and the workbook benchmark read them.
import sys, zipfile
path, kind = sys.argv[1], sys.argv[2]
if kind == "odsrepeat":
    content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content'
               ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
               ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2">'
               '<office:body><office:spreadsheet><table:table table:name="Big">'
               '<table:table-row table:number-rows-repeated="100000">'
               '<table:table-cell table:number-columns-repeated="1000" office:value-type="float" office:value="1"/>'
               '</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>')
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
    sys.exit(0)
head = '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
tail = '</sheetData></worksheet>'
def sheet(z):
    with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=False) as f:
        f.write(head.encode())
        if kind == "blanks":
            piece = b" " * (1 << 20)
            for _ in range(250):
                f.write(piece)
        elif kind == "longtext":
            f.write(b'<row r="1"><c r="B1" t="inlineStr"><is><t>')
            piece = b"x" * (1 << 20)
            for _ in range(200):
                f.write(piece)
            f.write(b'</t></is></c></row>')
        elif kind == "rows":
            for first in range(1, 1000001, 10000):
                f.write("".join('<row r="%d"><c r="A%d"><v>1</v></c></row>' % (r, r)
                                for r in range(first, first + 10000)).encode())
        elif kind == "celltext":
            f.write(('<row r="1"><c r="B1" t="inlineStr"><is><t>%s</t></is></c></row>' % ("y" * 2000)).encode())
        f.write(tail.encode())
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>')
    z.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Big" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    sheet(z)
