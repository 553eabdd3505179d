-- The commission rows of orders written before a row named its instalment.
--
-- Each row takes the instalment of its order due on its day (DATA_VENCIMENTO), the k-th row of an
-- order and day the k-th instalment, as the order posting wrote them in step. The instalments the
-- order wrote come first (the down payment, those on terms, the cash sale); rows that look like a
-- charge entered by hand (SEQU 0, not a down payment) after them; a programmed instalment, split off
-- another, owns none.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE ROW_KEY INTEGER;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE PLACE INTEGER;
  DECLARE VARIABLE INSTALMENT INTEGER;
BEGIN
  FOR SELECT CODIGO, C_VENDA, DATA_VENCIMENTO,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO)
        FROM COMISSOES
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND DATA_VENCIMENTO IS NOT NULL AND CODCONTASR IS NULL
        INTO :ROW_KEY, :ORDER_KEY, :DUE, :PLACE
  DO BEGIN
    INSTALMENT = NULL;
    SELECT CODIGO FROM (
        SELECT CODIGO, ROW_NUMBER() OVER (
                 ORDER BY CASE WHEN COALESCE(SEQU, 0) = 0 AND COALESCE(TIPO, '0') <> '1' THEN 1 ELSE 0 END, CODIGO) AS PLACE
          FROM CONTASR
         WHERE C_VENDA = :ORDER_KEY AND DTVEN = :DUE AND COALESCE(TIPO, '0') <> '6')
     WHERE PLACE = :PLACE
      INTO :INSTALMENT;
    IF (INSTALMENT IS NOT NULL) THEN
      UPDATE COMISSOES SET CODCONTASR = :INSTALMENT WHERE CODIGO = :ROW_KEY;
  END
END^
SET TERM ; ^

-- Rows the posting left without a state (the down payment's and the cash sale's seller rows) take
-- their instalment's: pending while it is open, released once it is settled, on the day of its last
-- receipt and with what was received on it.
MERGE INTO COMISSOES C
USING CONTASR R ON R.CODIGO = C.CODCONTASR AND C.TIPO = '2' AND COALESCE(TRIM(C.HIST_PGTO), '') = ''
WHEN MATCHED THEN UPDATE SET
  HIST_PGTO = CASE WHEN R.HIST_PGTO = '1' THEN '1' ELSE '0' END,
  DATA_PGTO = CASE WHEN R.HIST_PGTO = '1' THEN R.DTPGTO ELSE C.DATA_PGTO END,
  VALOR_PGTO = CASE WHEN R.HIST_PGTO = '1' THEN ROUND(COALESCE(R.VALOR_PG, 0), 2) ELSE C.VALOR_PGTO END;
