-- Slabs reserved or sold before a slab recorded the document holding it: each is held by the one
-- slab document that lists it in its status, the quote that reserved it ('1') or the order that
-- sold it ('2'). A slab no such document lists (freed at the stock, its document deleted) is held
-- by none, and so is one that several list: earlier versions let any of them sell or free it, and
-- the data cannot tell which holds it; the documents that list it keep that rule. A slab this
-- version already gave a document keeps it.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE V_NUMERO VARCHAR(30);
  DECLARE V_DOCUMENTO INTEGER;
  DECLARE V_TIPO VARCHAR(1);
BEGIN
  FOR SELECT I.N_FABRICANTE, M.TIPO, MIN(M.CODIGO)
        FROM MOVIMENTO M JOIN MOVIMENTO1 I ON I.N_VENDAS = M.CODIGO
       WHERE M.ID = '1' AND M.TIPO IN ('1', '2') AND I.N_FABRICANTE IS NOT NULL
       GROUP BY I.N_FABRICANTE, M.TIPO
      HAVING COUNT(DISTINCT M.CODIGO) = 1
        INTO :V_NUMERO, :V_TIPO, :V_DOCUMENTO
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'número ' || V_NUMERO || ' da tabela CHAPA');
    UPDATE CHAPA SET C_VENDA = :V_DOCUMENTO
     WHERE NUMERO = :V_NUMERO AND STATUS = :V_TIPO AND C_VENDA IS NULL;
  END
END^
SET TERM ; ^
