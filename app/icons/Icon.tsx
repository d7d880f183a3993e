import { IconSet, type IconName, type IconShape } from './IconSet';

export { IconSet, type IconName, type IconShape } from './IconSet';

interface IconProps {
  /** A name of the `IconSet`; any other name draws nothing. */
  name: IconName | (string & {});
  size?: number;
  className?: string;
}

function shapesOf(name: string): readonly IconShape[] {
  return Object.hasOwn(IconSet, name) ? IconSet[name as IconName] : [];
}

function Shape({ shape }: { shape: IconShape }) {
  switch (shape.kind) {
    case 'path':
      return <path d={shape.d} transform={shape.transform} />;
    case 'rect':
      return <rect x={shape.x} y={shape.y} width={shape.width} height={shape.height} rx={shape.rx} />;
    case 'circle':
      return <circle cx={shape.cx} cy={shape.cy} r={shape.r} />;
  }
}

/** One line icon of the `IconSet`, drawn in the current text colour and hidden from assistive technology. */
export function Icon({ name, size = 22, className = '' }: IconProps) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.8}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
      className={className}
    >
      {shapesOf(name).map((shape, index) => (
        <Shape key={index} shape={shape} />
      ))}
    </svg>
  );
}
