import { config } from "../lib/config";
import { StatesGallery } from "../ui";

// Temporary root until the application root lands; it already honours the design page query.
export function App() {
  if (new URLSearchParams(window.location.search).get("states") === "1") return <StatesGallery />;
  return (
    <main className="flex h-full items-center justify-center bg-nobra-bg text-nobra-fg">
      <div className="text-center">
        <h1 className="text-2xl font-semibold">Nobra</h1>
        <p className="mt-2 text-sm text-nobra-gray-400">Version {config.appVersion}</p>
      </div>
    </main>
  );
}
