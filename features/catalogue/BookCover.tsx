import { coverImageData } from './cover';

interface BookCoverProps {
  judul: string;
  sampulDataUrl: unknown;
  large?: boolean;
}

/** A book's cover frame: the cover picture, or the "BUKU" placeholder when there is none. */
export function BookCover({ judul, sampulDataUrl, large = false }: BookCoverProps) {
  const cover = coverImageData(sampulDataUrl);
  return (
    <div className={large ? 'book-cover-frame book-cover-large' : 'book-cover-frame'}>
      {cover !== null ? (
        <img src={cover} alt={`Sampul buku ${judul}`} />
      ) : (
        <div className="book-graphic">BUKU</div>
      )}
    </div>
  );
}
