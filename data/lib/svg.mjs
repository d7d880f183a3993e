// Small SVG drawing kit for the demo artwork: covers, charts and screen mock-ups.
// Everything is drawn from shapes and text here; no outside picture is used.

const FONT = 'DejaVu Sans, sans-serif';
/** Rough advance width of DejaVu Sans, as a share of the font size, for wrapping. */
const CHAR_WIDTH = 0.58;

export function esc(text) {
  return String(text)
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}

/** Breaks a text into lines that fit `width` pixels at `size`. */
export function wrap(text, width, size) {
  const max = Math.max(4, Math.floor(width / (size * CHAR_WIDTH)));
  const lines = [];
  for (const paragraph of String(text).split('\n')) {
    let line = '';
    for (const word of paragraph.split(/\s+/).filter(Boolean)) {
      if (line && (line + ' ' + word).length > max) {
        lines.push(line);
        line = word;
      } else {
        line = line ? `${line} ${word}` : word;
      }
    }
    lines.push(line);
  }
  return lines;
}

export function text(
  x,
  y,
  content,
  { size = 16, fill = '#1f2d3d', weight = 'normal', anchor = 'start' } = {},
) {
  return `<text x="${x}" y="${y}" font-family="${FONT}" font-size="${size}" font-weight="${weight}" fill="${fill}" text-anchor="${anchor}">${esc(content)}</text>`;
}

/** Wrapped text; returns the markup and the y just below the last line. */
export function paragraph(x, y, content, width, options = {}) {
  const size = options.size ?? 16;
  const lineHeight = options.lineHeight ?? Math.round(size * 1.35);
  const lines = wrap(content, width, size);
  const markup = lines.map((line, i) => text(x, y + i * lineHeight, line, options)).join('');
  return { markup, bottom: y + (lines.length - 1) * lineHeight + Math.round(size * 0.5) };
}

export function rect(x, y, w, h, { fill = '#ffffff', stroke = 'none', radius = 0, strokeWidth = 1 } = {}) {
  return `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${radius}" fill="${fill}" stroke="${stroke}" stroke-width="${strokeWidth}"/>`;
}

export function svg(width, height, body, background = '#ffffff') {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}"><rect width="${width}" height="${height}" fill="${background}"/>${body}</svg>`;
}

// ---------- covers ----------

export const PALETTES = {
  biru: ['#0f4c8a', '#1969b7', '#7cc4ff'],
  ungu: ['#3b2a7a', '#6a4fcf', '#c7b8ff'],
  hijau: ['#0d5e4a', '#169c74', '#9be8c8'],
  jingga: ['#8a3b0f', '#d9691c', '#ffc58f'],
  merah: ['#7a1f3d', '#c23a63', '#ffb3c8'],
  toska: ['#0b5566', '#148aa3', '#a8ecf7'],
};

const MOTIFS = {
  // concentric rings, like a signal
  sinyal: (c) =>
    [150, 110, 70]
      .map(
        (r) =>
          `<circle cx="520" cy="110" r="${r}" fill="none" stroke="${c}" stroke-width="10" opacity="0.35"/>`,
      )
      .join('') + `<circle cx="520" cy="110" r="30" fill="${c}"/>`,
  // a small bar chart
  grafik: (c) =>
    [60, 110, 85, 150, 125]
      .map((h, i) => rect(410 + i * 42, 220 - h, 28, h, { fill: c, radius: 4 }))
      .join('') + `<line x1="400" y1="222" x2="620" y2="222" stroke="${c}" stroke-width="4"/>`,
  // two speech bubbles
  obrolan: (c) =>
    rect(400, 40, 200, 80, { fill: c, radius: 18 }) +
    rect(440, 140, 180, 70, { fill: '#ffffff', radius: 18 }) +
    `<circle cx="470" cy="80" r="8" fill="#ffffff"/><circle cx="500" cy="80" r="8" fill="#ffffff"/><circle cx="530" cy="80" r="8" fill="#ffffff"/>`,
  // an open book
  buku: (c) =>
    `<path d="M380 200 Q450 160 510 200 L510 70 Q450 30 380 70 Z" fill="${c}"/>` +
    `<path d="M640 200 Q570 160 510 200 L510 70 Q570 30 640 70 Z" fill="#ffffff" opacity="0.85"/>` +
    [90, 115, 140]
      .map((y) => `<line x1="530" y1="${y}" x2="615" y2="${y - 8}" stroke="${c}" stroke-width="5"/>`)
      .join(''),
  // a checklist
  centang: (c) =>
    [60, 120, 180]
      .map(
        (y) =>
          rect(420, y, 40, 40, { fill: '#ffffff', radius: 8 }) +
          `<path d="M428 ${y + 20} l9 10 l17 -20" fill="none" stroke="${c}" stroke-width="6"/>` +
          rect(475, y + 12, 130, 16, { fill: c, radius: 8 }),
      )
      .join(''),
  // a laptop with a cursor
  laptop: (c) =>
    rect(410, 50, 200, 130, { fill: '#ffffff', radius: 10 }) +
    rect(425, 65, 170, 100, { fill: c, radius: 4 }) +
    `<path d="M380 190 h260 l-20 20 h-220 z" fill="#ffffff"/>` +
    `<path d="M500 100 l0 40 l10 -10 l10 18 l8 -4 l-10 -18 l14 0 z" fill="#ffffff"/>`,
};

/** A 640×400 cover: palette background, a motif on the right, the title and a label. */
export function cover({ title, label, palette = 'biru', motif = 'sinyal' }) {
  const [dark, mid, light] = PALETTES[palette];
  const dots = [];
  for (let row = 0; row < 5; row += 1) {
    for (let col = 0; col < 8; col += 1) {
      dots.push(`<circle cx="${30 + col * 22}" cy="${30 + row * 22}" r="3" fill="${light}" opacity="0.5"/>`);
    }
  }
  const titleBlock = paragraph(40, 270, title, 560, {
    size: 34,
    fill: '#ffffff',
    weight: 'bold',
    lineHeight: 42,
  });
  const shift = Math.max(0, titleBlock.bottom - 370);
  return svg(
    640,
    400,
    `<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="${mid}"/><stop offset="1" stop-color="${dark}"/></linearGradient></defs>` +
      `<rect width="640" height="400" fill="url(#g)"/>` +
      `<circle cx="80" cy="420" r="160" fill="${light}" opacity="0.15"/>` +
      dots.join('') +
      MOTIFS[motif](light) +
      `<g transform="translate(0 ${-shift})">` +
      rect(40, 205, 20 + label.length * 10.8, 32, { fill: '#ffffff', radius: 16 }) +
      text(48, 227, label, { size: 16, fill: dark, weight: 'bold' }) +
      titleBlock.markup +
      `</g>` +
      text(600, 385, 'Komunitas Nusakerja', { size: 13, fill: light, anchor: 'end' }),
    dark,
  );
}

// ---------- charts ----------

/** Grid positions 0, 1/ticks, …, 1. */
const fractions = (ticks) => Array.from({ length: ticks + 1 }, (_, i) => i / ticks);

/** Vertical bar chart with value labels. */
export function barChart({ title, labels, values, max, ticks = 4, format = (v) => String(v), colors = [] }) {
  const width = 640;
  const height = 400;
  const left = 70;
  const bottom = 330;
  const top = 80;
  const slot = (width - left - 30) / labels.length;
  const bars = labels
    .map((label, i) => {
      const h = ((bottom - top) * values[i]) / max;
      const x = left + i * slot + slot * 0.2;
      const w = slot * 0.6;
      return (
        rect(x, bottom - h, w, h, { fill: colors[i] ?? '#1969b7', radius: 4 }) +
        text(x + w / 2, bottom - h - 8, format(values[i]), { size: 15, anchor: 'middle', weight: 'bold' }) +
        text(x + w / 2, bottom + 24, label, { size: 14, anchor: 'middle' })
      );
    })
    .join('');
  const grid = fractions(ticks)
    .map((f) => {
      const y = bottom - (bottom - top) * f;
      return (
        `<line x1="${left}" y1="${y}" x2="${width - 30}" y2="${y}" stroke="#e2eaf2"/>` +
        text(left - 10, y + 5, format(max * f), { size: 12, anchor: 'end', fill: '#61748c' })
      );
    })
    .join('');
  return svg(
    width,
    height,
    text(width / 2, 40, title, { size: 19, anchor: 'middle', weight: 'bold' }) +
      grid +
      bars +
      `<line x1="${left}" y1="${bottom}" x2="${width - 30}" y2="${bottom}" stroke="#61748c" stroke-width="2"/>`,
  );
}

/** Line chart through labelled points. */
export function lineChart({ title, labels, values, min, max, ticks = 4, format = (v) => String(v) }) {
  const width = 640;
  const height = 400;
  const left = 70;
  const right = 600;
  const top = 80;
  const bottom = 320;
  const x = (i) => left + ((right - left) * i) / (labels.length - 1);
  const y = (v) => bottom - ((bottom - top) * (v - min)) / (max - min);
  const points = values.map((v, i) => `${x(i)},${y(v)}`).join(' ');
  const grid = fractions(ticks)
    .map((f) => {
      const v = min + (max - min) * f;
      return (
        `<line x1="${left}" y1="${y(v)}" x2="${right}" y2="${y(v)}" stroke="#e2eaf2"/>` +
        text(left - 10, y(v) + 5, format(v), { size: 12, anchor: 'end', fill: '#61748c' })
      );
    })
    .join('');
  const marks = values
    .map(
      (v, i) =>
        `<circle cx="${x(i)}" cy="${y(v)}" r="6" fill="#1969b7"/>` +
        text(x(i), y(v) - 14, format(v), { size: 14, anchor: 'middle', weight: 'bold' }) +
        text(x(i), bottom + 26, labels[i], { size: 14, anchor: 'middle' }),
    )
    .join('');
  return svg(
    width,
    height,
    text(width / 2, 40, title, { size: 19, anchor: 'middle', weight: 'bold' }) +
      grid +
      `<polyline points="${points}" fill="none" stroke="#1969b7" stroke-width="3" stroke-linejoin="round"/>` +
      marks,
  );
}

/** Pie chart with a legend; `slices` are [label, share in percent, colour]. */
export function pieChart({ title, slices, note }) {
  const cx = 210;
  const cy = 220;
  const r = 130;
  let angle = -Math.PI / 2;
  const wedges = slices
    .map(([, share, color]) => {
      const end = angle + (2 * Math.PI * share) / 100;
      const large = share > 50 ? 1 : 0;
      const path = `M${cx},${cy} L${(cx + r * Math.cos(angle)).toFixed(2)},${(cy + r * Math.sin(angle)).toFixed(2)} A${r},${r} 0 ${large} 1 ${(cx + r * Math.cos(end)).toFixed(2)},${(cy + r * Math.sin(end)).toFixed(2)} Z`;
      angle = end;
      return `<path d="${path}" fill="${color}" stroke="#ffffff" stroke-width="3"/>`;
    })
    .join('');
  const legend = slices
    .map(
      ([label, share, color], i) =>
        rect(400, 140 + i * 40, 24, 24, { fill: color, radius: 4 }) +
        text(436, 158 + i * 40, `${label}: ${share}%`, { size: 17 }),
    )
    .join('');
  return svg(
    640,
    400,
    text(320, 40, title, { size: 19, anchor: 'middle', weight: 'bold' }) +
      wedges +
      legend +
      (note ? text(320, 385, note, { size: 14, anchor: 'middle', fill: '#61748c' }) : ''),
  );
}

/** A table with a heading row; `rows` are arrays of cell texts. */
export function table({ title, header, rows, widths, footer }) {
  const left = 30;
  const top = 70;
  const rowHeight = 44;
  const totalWidth = widths.reduce((a, b) => a + b, 0);
  const cells = (values, y, options) => {
    let x = left;
    return values
      .map((value, i) => {
        const cell = text(x + 12, y + 28, value, options);
        x += widths[i];
        return cell;
      })
      .join('');
  };
  const body = rows
    .map(
      (row, i) =>
        rect(left, top + rowHeight * (i + 1), totalWidth, rowHeight, {
          fill: i % 2 ? '#f4f8fc' : '#ffffff',
          stroke: '#c9d9e8',
        }) + cells(row, top + rowHeight * (i + 1), { size: 16 }),
    )
    .join('');
  const height = top + rowHeight * (rows.length + 1) + (footer ? 70 : 30);
  return svg(
    totalWidth + 2 * left,
    height,
    text(left, 42, title, { size: 19, weight: 'bold' }) +
      rect(left, top, totalWidth, rowHeight, { fill: '#1969b7' }) +
      cells(header, top, { size: 16, weight: 'bold', fill: '#ffffff' }) +
      body +
      (footer ? text(left, height - 30, footer, { size: 15, fill: '#61748c' }) : ''),
  );
}

// ---------- screen mock-ups ----------

/** A chat exchange: the prompt, then one or two answers side by side. */
export function chatMockup({ heading, prompt, answers }) {
  const width = 720;
  const promptBlock = paragraph(60, 124, prompt, 600, { size: 16 });
  const top = promptBlock.bottom + 36;
  const columnWidth = answers.length === 1 ? 620 : 300;
  const blocks = answers.map(([label, body], i) => {
    const x = 40 + i * (columnWidth + 20);
    const p = paragraph(x + 16, top + 60, body, columnWidth - 32, { size: 15 });
    return { x, p, label, height: p.bottom - top + 20 };
  });
  const boxHeight = Math.max(...blocks.map((b) => b.height));
  const answersMarkup = blocks
    .map(
      ({ x, p, label }) =>
        rect(x, top, columnWidth, boxHeight, { fill: '#f4f8fc', stroke: '#c9d9e8', radius: 12 }) +
        text(x + 16, top + 30, label, { size: 16, weight: 'bold', fill: '#1969b7' }) +
        p.markup,
    )
    .join('');
  const height = top + boxHeight + 30;
  return svg(
    width,
    height,
    rect(0, 0, width, 50, { fill: '#1f2d3d' }) +
      text(24, 32, heading, { size: 17, fill: '#ffffff', weight: 'bold' }) +
      rect(40, 70, 640, promptBlock.bottom - 54, { fill: '#e8f1fb', radius: 12 }) +
      text(60, 96, 'Prompt pengguna', { size: 13, fill: '#61748c', weight: 'bold' }) +
      promptBlock.markup +
      answersMarkup,
    '#ffffff',
  );
}

/** A search results page with one ad on top and a location line. */
export function searchMockup({ query, location, ad, organic = [] }) {
  const width = 720;
  const adDesc = paragraph(40, 236, ad.description, 620, { size: 15, fill: '#3d4b5c' });
  let y = adDesc.bottom + 40;
  const results = organic
    .map(([title, url]) => {
      const markup =
        text(40, y, url, { size: 13, fill: '#2c7a3f' }) +
        text(40, y + 24, title, { size: 18, fill: '#1a4fa0' });
      y += 64;
      return markup;
    })
    .join('');
  return svg(
    width,
    y + 10,
    rect(30, 24, 660, 48, { fill: '#ffffff', stroke: '#c9d9e8', radius: 24 }) +
      text(56, 55, query, { size: 18 }) +
      `<circle cx="655" cy="46" r="9" fill="none" stroke="#61748c" stroke-width="3"/><line x1="662" y1="53" x2="670" y2="61" stroke="#61748c" stroke-width="3"/>` +
      (location ? text(40, 104, `Lokasi pengguna: ${location}`, { size: 14, fill: '#61748c' }) : '') +
      text(40, 150, 'Bersponsor', { size: 13, weight: 'bold' }) +
      text(140, 150, ad.url, { size: 13, fill: '#2c7a3f' }) +
      text(40, 190, ad.title, { size: 21, fill: '#1a4fa0' }) +
      adDesc.markup +
      `<line x1="30" y1="${adDesc.bottom + 14}" x2="690" y2="${adDesc.bottom + 14}" stroke="#e2eaf2" stroke-width="2"/>` +
      results,
  );
}

/** A phone screen frame; `body` is drawn in a 320×560 area whose origin is the screen's corner. */
export function phoneMockup(body, { caption } = {}) {
  return svg(
    420,
    caption ? 720 : 680,
    rect(40, 20, 340, 640, { fill: '#1f2d3d', radius: 36 }) +
      rect(50, 60, 320, 560, { fill: '#ffffff', radius: 6 }) +
      rect(175, 34, 70, 10, { fill: '#3d4b5c', radius: 5 }) +
      `<g transform="translate(50 60)">${body}</g>` +
      (caption ? text(210, 700, caption, { size: 15, anchor: 'middle', fill: '#61748c' }) : ''),
    '#eef3f8',
  );
}

/** A browser window frame around a 640-wide page area. */
export function browserMockup(address, body, height = 460) {
  return svg(
    700,
    height,
    rect(10, 10, 680, height - 20, { fill: '#ffffff', stroke: '#9fb3c8', radius: 10 }) +
      rect(10, 10, 680, 44, { fill: '#e8eef5', radius: 10 }) +
      `<circle cx="36" cy="32" r="6" fill="#e0625a"/><circle cx="56" cy="32" r="6" fill="#e8b341"/><circle cx="76" cy="32" r="6" fill="#5dbb63"/>` +
      rect(100, 20, 560, 24, { fill: '#ffffff', radius: 12 }) +
      text(116, 37, address, { size: 13, fill: '#3d4b5c' }) +
      `<g transform="translate(30 64)">${body}</g>`,
    '#eef3f8',
  );
}
