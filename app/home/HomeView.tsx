import { LoadStatePanel } from '../helpers/LoadStatePanel';
import type { LiveCollectionResult } from '../helpers/liveCollection';
import { textOf } from '../helpers/text';
import { Icon, type IconName } from '../icons/Icon';
import type { ViewId } from '../shell/menu';
import { HeroArt } from './HeroArt';

interface HomeViewProps {
  jobsLoading: boolean;
  jobCount: number;
  announcements: LiveCollectionResult;
  announcementsExpanded: boolean;
  onToggleAnnouncements: () => void;
  navigateTo: (view: ViewId) => void;
}

/** Announcements shown before "Lihat semua" is pressed. */
const COLLAPSED_ANNOUNCEMENTS = 2;

interface FeatureCardProps {
  tint: string;
  icon: IconName;
  iconSize: number;
  title: string;
  description: string;
  link: string;
  onOpen: () => void;
}

function FeatureCard({ tint, icon, iconSize, title, description, link, onOpen }: FeatureCardProps) {
  return (
    <button type="button" className="feature-card" onClick={onOpen}>
      <span className={`feature-symbol ${tint}`}>
        <Icon name={icon} size={iconSize} />
      </span>
      <span className="feature-body">
        <strong>{title}</strong>
        <span className="feature-description">{description}</span>
        <span className="feature-link">
          {link}
          <Icon name="arrow-right" size={17} />
        </span>
      </span>
      <span className="feature-arrow">
        <Icon name="chevron-right" size={20} />
      </span>
    </button>
  );
}

/** The home view: welcome, the main entry points, the career teaser and the community's announcements. */
export function HomeView({
  jobsLoading,
  jobCount,
  announcements,
  announcementsExpanded,
  onToggleAnnouncements,
  navigateTo,
}: HomeViewProps) {
  const { records, loading, error } = announcements;
  const shown = announcementsExpanded ? records : records.slice(0, COLLAPSED_ANNOUNCEMENTS);

  return (
    <>
      <section className="hero" aria-label="Selamat datang di Nusakerja">
        <div className="hero-content">
          <div className="hero-eyebrow">
            <span className="hero-eyebrow-dot" />
            SELAMAT DATANG KEMBALI
            <span className="hero-eyebrow-line" />
          </div>
          <h2>
            Bangun kemampuanmu.
            <br />
            <em>Temukan peluang WFH.</em>
          </h2>
          <p>Belajar, berlatih, dan temukan peluang kerja dalam satu tempat.</p>
          <button type="button" onClick={() => navigateTo('Learning Center')}>
            Mulai Belajar
            <Icon name="arrow-right" size={20} />
          </button>
        </div>
        <HeroArt />
      </section>

      <div className="dashboard-grid">
        <FeatureCard
          tint="feature-blue"
          icon="briefcase"
          iconSize={30}
          title="Lowongan Aktif"
          description={`Temukan ${jobsLoading ? '…' : jobCount} lowongan kerja WFH untuk kamu yang siap memulai karier.`}
          link="Lihat lowongan"
          onOpen={() => navigateTo('Lowongan WFH/WFO')}
        />
        <FeatureCard
          tint="feature-violet"
          icon="graduation"
          iconSize={32}
          title="Learning Center"
          description="Pelajari materi dan studi kasus untuk mengasah kemampuan AI Trainer."
          link="Mulai belajar"
          onOpen={() => navigateTo('Learning Center')}
        />
        <FeatureCard
          tint="feature-green"
          icon="clipboard"
          iconSize={30}
          title="Assessment"
          description="Latihan soal berbagai platform WFH untuk lebih siap menghadapi assessment."
          link="Mulai latihan"
          onOpen={() => navigateTo('Assessment')}
        />
      </div>

      <section className="panel career-home-teaser">
        <div>
          <span className="eyebrow">PUSAT KARIER</span>
          <h2>Semua Kebutuhan Belajar dalam Satu Aplikasi</h2>
          <p>
            Persiapkan langkahmu dengan lebih mudah. Mulai dari menyusun rencana belajar, menetapkan target,
            menyusun target mingguan, hingga memantau perkembangan lamaran kerja. Semua tersedia dalam satu
            aplikasi.
          </p>
        </div>
        <button type="button" className="button primary" onClick={() => navigateTo('Pusat Karier')}>
          Buka Pusat Karier
          <Icon name="arrow-right" size={17} />
        </button>
      </section>

      <section className="panel announcement-panel">
        <div className="section-title">
          <div className="announcement-header">
            <span className="announcement-icon">
              <Icon name="megaphone" size={26} />
            </span>
            <div>
              <h2>Pengumuman Komunitas</h2>
              <p>Dapatkan informasi terbaru langsung dari Komunitas Nusakerja.</p>
            </div>
          </div>
          {records.length > COLLAPSED_ANNOUNCEMENTS && (
            <button type="button" className="button ghost" onClick={onToggleAnnouncements}>
              {announcementsExpanded ? 'Lebih sedikit' : 'Lihat semua'}
              <Icon name="chevron-right" size={16} />
            </button>
          )}
        </div>
        <LoadStatePanel
          loading={loading}
          error={error}
          count={records.length}
          empty="Belum ada pengumuman baru."
        />
        {shown.map((record) => (
          <article className="announcement" key={String(record.id)}>
            <span className="announcement-line-icon">
              <Icon name="megaphone" size={18} />
            </span>
            <div>
              <strong>{textOf(record.judul)}</strong>
              <p className="preserve">{textOf(record.isi)}</p>
            </div>
          </article>
        ))}
      </section>
    </>
  );
}
