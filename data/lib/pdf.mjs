// A small PDF 1.4 writer for the demo e-books: flowing text in the standard Helvetica faces,
// bullet lists, simple tables and JPEG pictures, laid out on A4 pages with a footer.
// No time or random identifier goes into the file, so the same input gives the same bytes.

import { deflateSync } from 'node:zlib';

const PAGE_WIDTH = 595;
const PAGE_HEIGHT = 842;
const MARGIN = 56;
const TEXT_WIDTH = PAGE_WIDTH - 2 * MARGIN;
const FOOTER_Y = 32;

// Advance widths (1/1000 em) of Helvetica and Helvetica-Bold for the characters 32..126.
// prettier-ignore
const HELVETICA = [
  278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
  556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
  1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
  667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
  333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
  556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
];
// prettier-ignore
const HELVETICA_BOLD = [
  278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
  556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
  975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
  667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
  333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
  611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
];

/** Characters outside ASCII that the WinAnsi encoding holds, with their code and width. */
const WIN_ANSI_EXTRA = {
  '–': [0x96, 556],
  '—': [0x97, 1000],
  '‘': [0x91, 222],
  '’': [0x92, 222],
  '“': [0x93, 333],
  '”': [0x94, 333],
  '•': [0x95, 350],
  '…': [0x85, 1000],
  é: [0xe9, 556],
  '×': [0xd7, 584],
  '·': [0xb7, 278],
};

const FONTS = {
  regular: { resource: 'F1', base: 'Helvetica', widths: HELVETICA },
  bold: { resource: 'F2', base: 'Helvetica-Bold', widths: HELVETICA_BOLD },
  italic: { resource: 'F3', base: 'Helvetica-Oblique', widths: HELVETICA },
};

function charCode(ch) {
  const code = ch.codePointAt(0);
  if (code >= 32 && code <= 126) return code;
  if (WIN_ANSI_EXTRA[ch]) return WIN_ANSI_EXTRA[ch][0];
  throw new Error(`character not available in the PDF font: ${JSON.stringify(ch)}`);
}

function charWidth(ch, font) {
  const code = ch.codePointAt(0);
  if (code >= 32 && code <= 126) return font.widths[code - 32];
  if (WIN_ANSI_EXTRA[ch]) return WIN_ANSI_EXTRA[ch][1];
  throw new Error(`character not available in the PDF font: ${JSON.stringify(ch)}`);
}

export function textWidth(content, font, size) {
  let total = 0;
  for (const ch of content) total += charWidth(ch, font);
  return (total * size) / 1000;
}

/** A PDF string literal in WinAnsi bytes; parentheses, backslashes and high bytes escaped. */
function pdfString(content) {
  let out = '(';
  for (const ch of content) {
    const code = charCode(ch);
    if (ch === '(' || ch === ')' || ch === '\\') out += '\\' + ch;
    else if (code > 126) out += '\\' + code.toString(8).padStart(3, '0');
    else out += ch;
  }
  return out + ')';
}

function wrapLines(content, font, size, width) {
  const lines = [];
  for (const paragraph of content.split('\n')) {
    let line = '';
    for (const word of paragraph.split(/ +/).filter(Boolean)) {
      const candidate = line ? `${line} ${word}` : word;
      if (line && textWidth(candidate, font, size) > width) {
        lines.push(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push(line);
  }
  return lines;
}

const num = (value) => (Number.isInteger(value) ? String(value) : value.toFixed(2));

export class PdfBuilder {
  constructor({ title, author, subject, footer }) {
    this.info = { title, author, subject };
    this.footer = footer ?? title;
    this.pages = [];
    this.images = [];
    this.newPage();
  }

  newPage() {
    this.ops = [];
    this.pages.push(this.ops);
    this.y = PAGE_HEIGHT - MARGIN;
  }

  /** Starts a new page unless `height` points still fit above the footer. */
  ensureSpace(height) {
    if (this.y - height < MARGIN + 10) this.newPage();
  }

  space(points) {
    this.y -= points;
  }

  textLine(x, y, content, font, size, color = [0.12, 0.18, 0.24]) {
    this.ops.push(
      `BT /${font.resource} ${size} Tf ${color.join(' ')} rg ${num(x)} ${num(y)} Td ${pdfString(content)} Tj ET`,
    );
  }

  /** Wrapped text at the current position; `indent` moves it right. */
  text(content, { size = 11, style = 'regular', indent = 0, leading = 1.45, color } = {}) {
    const font = FONTS[style];
    const lineHeight = size * leading;
    for (const line of wrapLines(content, font, size, TEXT_WIDTH - indent)) {
      this.ensureSpace(lineHeight);
      this.y -= lineHeight;
      this.textLine(MARGIN + indent, this.y, line, font, size, color);
    }
  }

  heading(content, size = 16) {
    this.ensureSpace(size * 3.2);
    this.space(size * 0.6);
    this.text(content, { size, style: 'bold', leading: 1.3, color: [0.06, 0.3, 0.54] });
    this.space(size * 0.35);
  }

  paragraph(content) {
    this.text(content);
    this.space(7);
  }

  bullets(items) {
    for (const item of items) {
      const font = FONTS.regular;
      const lines = wrapLines(item, font, 11, TEXT_WIDTH - 18);
      lines.forEach((line, i) => {
        this.ensureSpace(16);
        this.y -= 16;
        if (i === 0) this.textLine(MARGIN + 4, this.y, '•', font, 11);
        this.textLine(MARGIN + 18, this.y, line, font, 11);
      });
      this.space(3);
    }
    this.space(6);
  }

  /** A framed note box with a bold label. */
  note(label, content) {
    const font = FONTS.regular;
    const lines = wrapLines(content, font, 10.5, TEXT_WIDTH - 28);
    const height = 26 + lines.length * 15 + 10;
    this.ensureSpace(height + 8);
    const top = this.y - 4;
    this.ops.push(
      `0.91 0.95 0.98 rg 0.1 0.41 0.72 RG 1 w ${MARGIN} ${num(top - height)} ${TEXT_WIDTH} ${num(height)} re B`,
    );
    this.textLine(MARGIN + 14, top - 20, label, FONTS.bold, 11, [0.06, 0.3, 0.54]);
    lines.forEach((line, i) => this.textLine(MARGIN + 14, top - 38 - i * 15, line, font, 10.5));
    this.y = top - height - 12;
  }

  /** A table: `widths` in points, first row bold on a tinted background. */
  table(rows, widths) {
    const size = 10;
    const lineHeight = 13;
    for (const [index, row] of rows.entries()) {
      const font = index === 0 ? FONTS.bold : FONTS.regular;
      const cells = row.map((cell, i) => wrapLines(cell, font, size, widths[i] - 12));
      const height = Math.max(...cells.map((c) => c.length)) * lineHeight + 10;
      this.ensureSpace(height);
      const top = this.y;
      let x = MARGIN;
      cells.forEach((lines, i) => {
        const fill = index === 0 ? '0.85 0.91 0.97 rg' : '1 1 1 rg';
        this.ops.push(
          `${fill} 0.6 0.7 0.8 RG 0.6 w ${num(x)} ${num(top - height)} ${widths[i]} ${num(height)} re B`,
        );
        lines.forEach((line, j) => this.textLine(x + 6, top - 14 - j * lineHeight, line, font, size));
        x += widths[i];
      });
      this.y = top - height;
    }
    this.space(12);
  }

  /** A JPEG picture, scaled to `displayWidth` points and centred, with an optional caption. */
  image(jpeg, pixelWidth, pixelHeight, displayWidth, caption) {
    const displayHeight = (displayWidth * pixelHeight) / pixelWidth;
    this.ensureSpace(displayHeight + (caption ? 30 : 12));
    const name = `Im${this.images.length + 1}`;
    this.images.push({ name, jpeg, pixelWidth, pixelHeight });
    const x = (PAGE_WIDTH - displayWidth) / 2;
    this.y -= displayHeight + 6;
    this.ops.push(
      `q ${num(displayWidth)} 0 0 ${num(displayHeight)} ${num(x)} ${num(this.y)} cm /${name} Do Q`,
    );
    if (caption) {
      this.y -= 16;
      const width = textWidth(caption, FONTS.italic, 9.5);
      this.textLine((PAGE_WIDTH - width) / 2, this.y, caption, FONTS.italic, 9.5, [0.38, 0.45, 0.55]);
    }
    this.space(12);
  }

  /** The finished file. */
  finish() {
    const objects = [];
    const add = (body) => {
      objects.push(body);
      return objects.length;
    };
    const stream = (dict, data) => {
      const head = Buffer.from(`<< ${dict} /Length ${data.length} >>\nstream\n`, 'latin1');
      return Buffer.concat([head, data, Buffer.from('\nendstream', 'latin1')]);
    };

    const catalog = add(null);
    const pagesId = add(null);
    const fontIds = Object.values(FONTS).map((font) => [
      font.resource,
      add(`<< /Type /Font /Subtype /Type1 /BaseFont /${font.base} /Encoding /WinAnsiEncoding >>`),
    ]);
    const imageIds = this.images.map((image) => [
      image.name,
      add(
        stream(
          `/Type /XObject /Subtype /Image /Width ${image.pixelWidth} /Height ${image.pixelHeight} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode`,
          image.jpeg,
        ),
      ),
    ]);
    const resources = `<< /Font << ${fontIds.map(([n, id]) => `/${n} ${id} 0 R`).join(' ')} >> /XObject << ${imageIds.map(([n, id]) => `/${n} ${id} 0 R`).join(' ')} >> >>`;
    const pageIds = this.pages.map((ops, index) => {
      const footer = `${this.footer}  •  halaman ${index + 1} dari ${this.pages.length}`;
      const footerOps = [
        `0.75 0.8 0.86 RG 0.5 w ${MARGIN} ${FOOTER_Y + 14} m ${PAGE_WIDTH - MARGIN} ${FOOTER_Y + 14} l S`,
        `BT /F1 8.5 Tf 0.38 0.45 0.55 rg ${MARGIN} ${FOOTER_Y} Td ${pdfString(footer)} Tj ET`,
      ];
      const content = deflateSync(Buffer.from([...ops, ...footerOps].join('\n'), 'latin1'), { level: 9 });
      const contentId = add(stream('/Filter /FlateDecode', content));
      return add(
        `<< /Type /Page /Parent ${pagesId} 0 R /MediaBox [0 0 ${PAGE_WIDTH} ${PAGE_HEIGHT}] /Resources ${resources} /Contents ${contentId} 0 R >>`,
      );
    });
    objects[catalog - 1] = `<< /Type /Catalog /Pages ${pagesId} 0 R >>`;
    objects[pagesId - 1] =
      `<< /Type /Pages /Kids [${pageIds.map((id) => `${id} 0 R`).join(' ')}] /Count ${pageIds.length} >>`;
    const info = add(
      `<< /Title ${pdfString(this.info.title)} /Author ${pdfString(this.info.author)} /Subject ${pdfString(this.info.subject)} /Producer (Nusakerja data generator) >>`,
    );

    const parts = [Buffer.from('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n', 'latin1')];
    let offset = parts[0].length;
    const offsets = [];
    objects.forEach((body, i) => {
      const bytes = Buffer.concat([
        Buffer.from(`${i + 1} 0 obj\n`, 'latin1'),
        Buffer.isBuffer(body) ? body : Buffer.from(body, 'latin1'),
        Buffer.from('\nendobj\n', 'latin1'),
      ]);
      offsets.push(offset);
      offset += bytes.length;
      parts.push(bytes);
    });
    const xref = [
      'xref',
      `0 ${objects.length + 1}`,
      '0000000000 65535 f ',
      ...offsets.map((o) => `${String(o).padStart(10, '0')} 00000 n `),
      'trailer',
      `<< /Size ${objects.length + 1} /Root ${catalog} 0 R /Info ${info} 0 R >>`,
      'startxref',
      String(offset),
      '%%EOF',
      '',
    ].join('\n');
    parts.push(Buffer.from(xref, 'latin1'));
    return Buffer.concat(parts);
  }
}
