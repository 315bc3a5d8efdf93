import "./index.css";
import { startPage } from "./app";

const container = document.getElementById("root");
if (container) startPage(container);
