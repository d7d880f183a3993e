/** One drawing element on the 24 by 24 grid. */
export type IconShape =
  | { kind: 'path'; d: string; transform?: string }
  | { kind: 'rect'; x: number; y: number; width: number; height: number; rx: number }
  | { kind: 'circle'; cx: number; cy: number; r: number };

const path = (d: string, transform?: string): IconShape =>
  transform === undefined ? { kind: 'path', d } : { kind: 'path', d, transform };
const rect = (x: number, y: number, width: number, height: number, rx: number): IconShape => ({
  kind: 'rect',
  x,
  y,
  width,
  height,
  rx,
});
const circle = (cx: number, cy: number, r: number): IconShape => ({ kind: 'circle', cx, cy, r });

/** The application's line icons, by name. */
export const IconSet = {
  home: [path('m3 10 9-7 9 7'), path('M5 9.5V21h14V9.5M9 21v-7h6v7')],
  briefcase: [rect(3, 7, 18, 14, 2), path('M8 7V5a2 2 0 0 1 2-2h4a2 2 0 0 1 2 2v2M3 12h18M10 12v2h4v-2')],
  graduation: [path('m2 9 10-5 10 5-10 5L2 9Z'), path('M6 12v5c3.5 3.2 8.5 3.2 12 0v-5M22 9v8')],
  clipboard: [rect(5, 5, 14, 17, 2), rect(9, 2, 6, 5, 1), path('m9 14 2.5 2.5L16 12')],
  chart: [rect(3, 12, 4, 9, 1), rect(10, 4, 4, 17, 1), rect(17, 9, 4, 12, 1)],
  book: [path('M12 6a8 8 0 0 0-9-2v15a8 8 0 0 1 9 2V6Zm0 0a8 8 0 0 1 9-2v15a8 8 0 0 0-9 2')],
  bookmark: [path('M6 3h12a1 1 0 0 1 1 1v17l-7-5-7 5V4a1 1 0 0 1 1-1Z')],
  help: [circle(12, 12, 9), path('M9.5 9a2.5 2.5 0 1 1 4 2c-1 .8-1.5 1.4-1.5 2.5M12 17h.01')],
  sparkles: [
    path(
      'm12 3 1.8 5.2L19 10l-5.2 1.8L12 17l-1.8-5.2L5 10l5.2-1.8L12 3ZM19 16l.8 2.2L22 19l-2.2.8L19 22l-.8-2.2L16 19l2.2-.8L19 16ZM4 2l.6 1.4L6 4l-1.4.6L4 6l-.6-1.4L2 4l1.4-.6L4 2Z',
    ),
  ],
  user: [circle(12, 8, 4), path('M4 21a8 8 0 0 1 16 0')],
  settings: [
    path(
      'M10 2h4l.5 2.3 2 1.1 2.2-.8 2 3.4-1.7 1.6v2.8l1.7 1.6-2 3.4-2.2-.8-2 1.1L14 20h-4l-.5-2.3-2-1.1-2.2.8-2-3.4L5 12.4V9.6L3.3 8l2-3.4 2.2.8 2-1.1L10 2Z',
      'translate(0 1)',
    ),
    circle(12, 12, 3),
  ],
  bell: [path('M18 8a6 6 0 0 0-12 0c0 7-3 7-3 9h18c0-2-3-2-3-9M10 21h4')],
  search: [circle(10.5, 10.5, 6.5), path('m16 16 5 5')],
  'chevron-down': [path('m6 9 6 6 6-6')],
  'chevron-right': [path('m9 5 7 7-7 7')],
  'arrow-right': [path('M4 12h16m-7-7 7 7-7 7')],
  megaphone: [path('M3 10v4c0 1 .8 2 2 2h2l2 5h3l-2-6 9-4V6l-9 4H5a2 2 0 0 0-2 2ZM19 8c2 1 2 4 0 5')],
  x: [path('M5 5 19 19M19 5 5 19')],
  'log-out': [path('M9 4H5a2 2 0 0 0-2 2v12a2 2 0 0 0 2 2h4M15 8l4 4-4 4M8 12h11')],
  layers: [rect(3, 4, 18, 13, 2), path('M7 20h10M12 17v3M7 9h10M7 13h6')],
} as const satisfies Record<string, readonly IconShape[]>;

export type IconName = keyof typeof IconSet;
