import { Icon } from '../icons/Icon';

/** The decorative picture of the welcome section; hidden from assistive technology. */
export function HeroArt() {
  return (
    <div className="hero-visual" aria-hidden="true">
      <div className="hero-orbit" />
      <div className="hero-grid-dots" />
      <div className="hero-platform" />
      <div className="hero-screen">
        <div className="hero-screen-controls">
          <span />
          <span />
          <span />
        </div>
        <div className="hero-screen-body">
          <Icon name="graduation" size={65} className="hero-screen-cap" />
          <div className="hero-screen-lines">
            <span />
            <span />
            <span />
          </div>
          <div className="hero-screen-progress">
            <span />
          </div>
        </div>
      </div>
      <div className="hero-float hero-float-left">
        <Icon name="book" size={37} />
      </div>
      <div className="hero-float hero-float-chart">
        <Icon name="chart" size={38} />
      </div>
      <div className="hero-float hero-float-check">
        <Icon name="clipboard" size={39} />
      </div>
    </div>
  );
}
