import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { Icon } from './Icon';

afterEach(cleanup);

describe('Icon', () => {
  it('draws the set geometry with the shared stroke style, hidden from assistive technology', () => {
    const { container } = render(<Icon name="clipboard" size={17} className="nav" />);
    const svg = container.querySelector('svg')!;
    expect(svg.getAttribute('width')).toBe('17');
    expect(svg.getAttribute('height')).toBe('17');
    expect(svg.getAttribute('viewBox')).toBe('0 0 24 24');
    expect(svg.getAttribute('fill')).toBe('none');
    expect(svg.getAttribute('stroke')).toBe('currentColor');
    expect(svg.getAttribute('stroke-width')).toBe('1.8');
    expect(svg.getAttribute('stroke-linecap')).toBe('round');
    expect(svg.getAttribute('aria-hidden')).toBe('true');
    expect(svg.getAttribute('focusable')).toBe('false');
    expect(svg.getAttribute('class')).toBe('nav');
    expect(svg.innerHTML).toBe(
      '<rect x="5" y="5" width="14" height="17" rx="2"></rect><rect x="9" y="2" width="6" height="5" rx="1"></rect><path d="m9 14 2.5 2.5L16 12"></path>',
    );
  });

  it('moves the settings gear down by one unit and keeps its centre circle in place', () => {
    const { container } = render(<Icon name="settings" />);
    expect(container.querySelector('path')!.getAttribute('transform')).toBe('translate(0 1)');
    expect(container.querySelector('circle')!.outerHTML).toBe('<circle cx="12" cy="12" r="3"></circle>');
    expect(container.querySelector('svg')!.getAttribute('width')).toBe('22');
  });

  it.each(['tidak-ada', 'toString', 'constructor'])('draws nothing for the unknown name %s', (name) => {
    const { container } = render(<Icon name={name} size={30} />);
    const svg = container.querySelector('svg')!;
    expect(svg.childElementCount).toBe(0);
    expect(svg.getAttribute('width')).toBe('30');
  });
});
