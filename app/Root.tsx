/** Minimal root until the sign-in and shell arrive: shows that the front end runs. */
export function Root() {
  return (
    <main className="app-loading">
      <p>Nusakerja</p>
    </main>
  );
}
