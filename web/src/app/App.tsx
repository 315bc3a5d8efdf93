import { config } from "../lib/config";

export function App() {
  return (
    <main className="flex h-full items-center justify-center bg-white text-neutral-900">
      <div className="text-center">
        <h1 className="text-2xl font-semibold">Nobra</h1>
        <p className="mt-2 text-sm text-neutral-500">Version {config.appVersion}</p>
      </div>
    </main>
  );
}
