import { createRoot } from "react-dom/client";
import "./index.css";
import { MainWindowRoot } from "./app";

// No StrictMode: its double mount would spend single-use sign-in codes twice.
const container = document.getElementById("root");
if (container) {
  createRoot(container).render(<MainWindowRoot />);
}
